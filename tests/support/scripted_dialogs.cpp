#include "scripted_dialogs.h"

namespace velmora::test {

void ScriptedDialogs::information(const QString& text) {
    shown.append({QStringLiteral("information"), text});
}
void ScriptedDialogs::warning(const QString& text) {
    shown.append({QStringLiteral("warning"), text});
}
void ScriptedDialogs::error(const QString& text) {
    shown.append({QStringLiteral("error"), text});
}

bool ScriptedDialogs::question(const QString& text, DefaultAnswer byDefault) {
    shown.append({QStringLiteral("question"), text, byDefault});
    if (m_questions.isEmpty()) {
        ++unexpected;
        return false;
    }
    return m_questions.dequeue();
}

bool ScriptedDialogs::textInput(const QString& title, const QString& label, QString* value, bool) {
    shown.append({QStringLiteral("input"), label.isEmpty() ? title : label});
    if (m_inputs.isEmpty()) {
        ++unexpected;
        return false;
    }
    const QString answer = m_inputs.dequeue();
    if (answer.isNull())
        return false;
    *value = answer;
    return true;
}

void ScriptedDialogs::answerQuestions(std::initializer_list<bool> answers) {
    for (bool a : answers)
        m_questions.enqueue(a);
}

void ScriptedDialogs::answerInputs(std::initializer_list<QString> answers) {
    for (const QString& a : answers)
        m_inputs.enqueue(a);
}

QStringList ScriptedDialogs::texts() const {
    QStringList out;
    for (const Shown& s : shown)
        out << s.text;
    return out;
}

} // namespace velmora::test
