#pragma once

#include <QString>

#include <array>
#include <optional>

namespace velmora {

// Who the labels are for: the visit's animal, or the sale's customer.
struct DrugLabelSubject {
    QString code;
    QString name;
    QString ageYears; // whole years; empty without a date of birth
};

// A dispensed line as the label panel takes it when it is clicked.
struct DrugLabelLine {
    DrugLabelSubject subject;
    QString productCode;
    QString productName;
};

// How much of the product the usage line gives: how_to_1, _2 or _3.
enum class DoseSize { Small = 0, Medium = 1, Large = 2 };

inline constexpr int kDrugLabelPositions = 12;

// What the A12 sheet prints: handed over by the visit (source "1") or the
// counter sale ("2").
struct DrugLabelJob {
    QString source;
    double topMm = 0;
    double leftMm = 0;
    DoseSize dose = DoseSize::Small;
    // One for the whole sheet: what the latest position check copied.
    DrugLabelSubject subject;
    // Per position, numbered row by row from the top left: the product code
    // placed there, or nothing for a position left unchecked.
    std::array<std::optional<QString>, kDrugLabelPositions> codes;
};

// The label panel's choices: the line clicked last, and the products placed
// on the twelve positions of the sheet. Positions count from 0 here.
class DrugLabelSelection {
public:
    // Nothing selected, every position empty, no shared data.
    void clear();
    void select(const DrugLabelLine& line);
    bool hasSelection() const { return m_selected.has_value(); }

    // Places the selected line's product on the position and takes its
    // subject as the sheet's; false, with the message, before any line was
    // clicked (the position stays empty).
    bool check(int position, QString* message);
    void uncheck(int position);
    bool isChecked(int position) const;
    // The product code on the position; empty when unchecked.
    QString code(int position) const;

    DrugLabelJob job(const QString& source, double topMm, double leftMm, DoseSize dose) const;

    static const QString kNoLineSelected;

private:
    std::optional<DrugLabelLine> m_selected;
    DrugLabelSubject m_subject;
    std::array<std::optional<QString>, kDrugLabelPositions> m_codes;
};

} // namespace velmora
