#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace velmora {

// A long text of the ticket on a page of its own: a title, the subject
// (the animal's name) and one large box. "กลับ" hands the text back.
class TextEditorPage : public QWidget {
    Q_OBJECT
public:
    // Widgets are named after `id`: id + "Page", id + "Edit", id + "BackButton".
    // The box takes `width` characters, the width of the text's column.
    TextEditorPage(const QString& id, const QString& title, int width, QWidget* parent = nullptr);

    void start(const QString& subject, const QString& text, bool writable);
    QString text() const;

Q_SIGNALS:
    void backRequested();

private:
    QLabel* m_subject = nullptr;
    QPlainTextEdit* m_text = nullptr;
};

} // namespace velmora
