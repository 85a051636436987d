/*
 * Builds a page with a title, a subject line and one plain text box for a long ticket text. start
 * fills in the subject and the text and sets whether the text may be edited, and text reads it
 * back. The back button only emits backRequested, and the caller then reads text.
 */
#include "tickets/ui/text_editor_page.h"

#include "common/ui/column_box.h"

#include "tickets/ui/ticket_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

TextEditorPage::TextEditorPage(const QString& id, const QString& title, int width, QWidget* parent)
    : QWidget(parent) {
    setObjectName(id + QStringLiteral("Page"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(id + QStringLiteral("TitleLabel"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    m_subject = new QLabel(this);
    m_subject->setObjectName(id + QStringLiteral("SubjectLabel"));
    auto* top = new QHBoxLayout;
    top->addWidget(heading);
    top->addSpacing(24);
    top->addWidget(m_subject, 1);
    layout->addLayout(top);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(id + QStringLiteral("Edit"));
    // The box is held to `width` characters, the width of the column the text goes back into.
    LimitToColumn(m_text, width);
    layout->addWidget(m_text, 1);
    QPushButton* back =
        AddLeaveButton(layout, QStringLiteral("กลับ"), id + QStringLiteral("BackButton"), this);
    connect(back, &QPushButton::clicked, this, &TextEditorPage::backRequested);
}

void TextEditorPage::start(const QString& subject, const QString& text, bool writable) {
    m_subject->setText(subject);
    m_text->setPlainText(text);
    // When it is not writable the box becomes read only but still takes the focus, so the text can
    // still be scrolled and selected.
    m_text->setReadOnly(!writable);
    m_text->setFocus(Qt::OtherFocusReason);
}

QString TextEditorPage::text() const {
    return m_text->toPlainText();
}

} // namespace velmora
