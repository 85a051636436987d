#pragma once

#include <QDate>
#include <QObject>

// One executable for the pure helpers of src/common; each group lives in its own file.
class TestCommon : public QObject {
    Q_OBJECT

private slots:
    // test_money.cpp
    void money4SumsExactly();
    void money4FromDouble_data();
    void money4FromDouble();
    void money4CheckedArithmetic_data();
    void money4CheckedArithmetic();
    void formatMask_data();
    void formatMask();
    void quickRoundingKeepsTheDigits_data();
    void quickRoundingKeepsTheDigits();

    // test_thai_text.cpp
    void moneyToThaiWords_data();
    void moneyToThaiWords();
    void dateToThaiText_data();
    void dateToThaiText();
    void thaiTextToDate_data();
    void thaiTextToDate();
    void isValidThaiDate_data();
    void isValidThaiDate();
    void savedDateFault_data();
    void savedDateFault();
    void isValidNumber_data();
    void isValidNumber();
    void ages_data();
    void ages();
    void paymentDueDate_data();
    void paymentDueDate();
    void termEndDate_data();
    void termEndDate();
    void everyListedTermIsUnderstood();
    void datesReadBack();
    void monthStartAndEnd_data();
    void monthStartAndEnd();
    void textHelpers_data();
    void textHelpers();

    // test_column_text.cpp
    void cutToColumn_data();
    void cutToColumn();
    void dropBrokenPairs_data();
    void dropBrokenPairs();

    // test_cp874.cpp
    void cp874RoundTrip_data();
    void cp874RoundTrip();
    void cp874RefusesForeignCharacters_data();
    void cp874RefusesForeignCharacters();
    void cp874RefusesUndefinedBytes();

    // test_export_writer.cpp
    void exportWriterRows_data();
    void exportWriterRows();
    void exportWriterCountsChangedValues();
    void exportWriterReplacesOlderFile();
    void exportWriterAbandonedKeepsOlderFile();
    void exportIsPrivate_data();
    void exportIsPrivate();
    void exportWriterFailureKeepsOlderFile();
    void exportWriterUnwritableTarget_data();
    void exportWriterUnwritableTarget();
    void exportKilledMidwayLeavesNothing_data();
    void exportKilledMidwayLeavesNothing();
};

// A Thai date text "dd/mm/yyyy" (Buddhist era) as a QDate, read independently of
// the helpers under test so expectations stay readable.
QDate Be(const char* text);
