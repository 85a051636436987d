#pragma once

#include <QString>

namespace velmora {

// The answer of a question that Enter gives.
enum class DefaultAnswer { No, Yes };

// Every message box, question and input box of the program goes through this
// seam: the program uses a Qt implementation, tests a scripted one that
// records each text and answers from a queue.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual void information(const QString& text) = 0;
    virtual void warning(const QString& text) = 0;
    virtual void error(const QString& text) = 0;
    // A failure: `text` is what the user reads; `details` (the engine's own
    // words, the statement) stay behind a "รายละเอียด" button.
    virtual void failure(const QString& text, const QString& details) = 0;
    // Yes/No question; true on Yes.
    virtual bool question(const QString& text, DefaultAnswer byDefault = DefaultAnswer::No) = 0;
    // Text input; false when the user cancels. `password` hides the typing.
    virtual bool textInput(const QString& title, const QString& label, QString* value,
                           bool password = false) = 0;
};

} // namespace velmora
