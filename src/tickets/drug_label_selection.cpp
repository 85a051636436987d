/*
 * Holds the label panel's choices. select stores the clicked line, and check copies that line's
 * product onto one sheet position and its subject onto the whole sheet. job packs the subject and
 * the twelve positions together with the print settings.
 */
#include "tickets/drug_label_selection.h"

namespace velmora {

const QString DrugLabelSelection::kNoLineSelected = QString::fromUtf8("ยังไม่ได้เลือกรายการ...");

namespace {

bool InRange(int position) {
    // Valid positions are 0 to 11. Outside that range, check fails without setting a message,
    // uncheck does nothing and isChecked returns false.
    return position >= 0 && position < kDrugLabelPositions;
}

} // namespace

void DrugLabelSelection::clear() {
    m_selected.reset();
    m_subject = DrugLabelSubject();
    // Unlike uncheck, clear also forgets the subject and the selected line.
    m_codes.fill(std::nullopt);
}

void DrugLabelSelection::select(const DrugLabelLine& line) {
    m_selected = line;
}

bool DrugLabelSelection::check(int position, QString* message) {
    if (!InRange(position))
        return false;
    if (!m_selected) {
        *message = kNoLineSelected;
        return false;
    }
    // Each successful check overwrites the sheet's subject, so when lines of different subjects
    // are checked, only the latest subject is kept.
    m_subject = m_selected->subject;
    m_codes[position] = m_selected->productCode;
    return true;
}

void DrugLabelSelection::uncheck(int position) {
    // Unchecking keeps the subject, even when no position is left checked.
    if (InRange(position))
        m_codes[position].reset();
}

bool DrugLabelSelection::isChecked(int position) const {
    return InRange(position) && m_codes[position].has_value();
}

QString DrugLabelSelection::code(int position) const {
    return isChecked(position) ? *m_codes[position] : QString();
}

DrugLabelJob DrugLabelSelection::job(const QString& source, double topMm, double leftMm,
                                     DoseSize dose) const {
    DrugLabelJob j;
    j.source = source;
    j.topMm = topMm;
    j.leftMm = leftMm;
    j.dose = dose;
    j.subject = m_subject;
    j.codes = m_codes;
    return j;
}

} // namespace velmora
