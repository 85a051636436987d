/*
 * Implements the dialog interface without any window. Every call appends a Shown entry, and
 * questions and text inputs take their answers from queues filled beforehand by answerQuestions
 * and answerInputs. The queues are consumed front first across the whole test and are not emptied
 * by clear(), which only forgets the shown entries.
 */
#include "scripted_dialogs.h"

namespace velmora::test {

void ScriptedDialogs::information(const QString& text) {
    // Messages take no answer, so No is stored only to fill the field.
    shown.append({QStringLiteral("information"), text, DefaultAnswer::No, {}});
}
void ScriptedDialogs::warning(const QString& text) {
    shown.append({QStringLiteral("warning"), text, DefaultAnswer::No, {}});
}
void ScriptedDialogs::error(const QString& text) {
    shown.append({QStringLiteral("error"), text, DefaultAnswer::No, {}});
}

void ScriptedDialogs::failure(const QString& text, const QString& details) {
    shown.append({QStringLiteral("failure"), text, DefaultAnswer::No, details});
}

bool ScriptedDialogs::question(const QString& text, DefaultAnswer byDefault) {
    shown.append({QStringLiteral("question"), text, byDefault, {}});
    // The hook runs after the question is recorded and before an answer is taken, even for a
    // question that will count as unexpected.
    if (onQuestion)
        onQuestion();
    if (m_questions.isEmpty()) {
        ++unexpected;
        return false;
    }
    // The queued answers are returned front first: after answerQuestions({true, false}), the first
    // question gets true and the second gets false.
    return m_questions.dequeue();
}

bool ScriptedDialogs::textInput(const QString& title, const QString& label, QString* value, bool) {
    // Recorded under the label, or under the title when the label is empty; the password flag is
    // not used.
    shown.append({QStringLiteral("input"), label.isEmpty() ? title : label, DefaultAnswer::No, {}});
    if (m_inputs.isEmpty()) {
        ++unexpected;
        return false;
    }
    const QString answer = m_inputs.dequeue();
    // A null answer cancels and leaves *value untouched, while an empty but non-null answer is
    // accepted.
    if (answer.isNull())
        return false;
    *value = answer;
    return true;
}

void ScriptedDialogs::answerQuestions(std::initializer_list<bool> answers) {
    // Appends after any answers still queued.
    for (bool a : answers)
        m_questions.enqueue(a);
}

void ScriptedDialogs::answerInputs(std::initializer_list<QString> answers) {
    for (const QString& a : answers)
        m_inputs.enqueue(a);
}

QStringList ScriptedDialogs::texts() const {
    QStringList out;
    // Returns only the texts, in the order shown, whatever their kind.
    for (const Shown& s : shown)
        out << s.text;
    return out;
}

} // namespace velmora::test
