#pragma once

#include "common/dialogs.h"

#include <QQueue>

#include <QString>
#include <QStringList>
#include <functional>

namespace velmora::test {

// Records every text shown and answers questions and inputs from queues.
// An unexpected question or input (empty queue) is recorded and answered
// "No"/cancel, and `unexpected` counts it so a test can fail on it.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString kind; // "information", "warning", "error", "failure", "question", "input"
        QString text;
        DefaultAnswer byDefault = DefaultAnswer::No; // a question's answer on Enter
        QString details;                             // a failure's details part
    };

    void information(const QString& text) override;
    void warning(const QString& text) override;
    void error(const QString& text) override;
    void failure(const QString& text, const QString& details) override;
    bool question(const QString& text, DefaultAnswer byDefault = DefaultAnswer::No) override;
    bool textInput(const QString& title, const QString& label, QString* value,
                   bool password) override;

    // Answers for the next questions, in order.
    void answerQuestions(std::initializer_list<bool> answers);
    // Answers for the next text inputs; a null QString() cancels.
    void answerInputs(std::initializer_list<QString> answers);

    QList<Shown> shown;
    int unexpected = 0;
    // Runs as each question is asked, before its answer: what changes while
    // the user reads it.
    std::function<void()> onQuestion;

    QStringList texts() const;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    void clear() { shown.clear(); }

private:
    QQueue<bool> m_questions;
    QQueue<QString> m_inputs;
};

} // namespace velmora::test
