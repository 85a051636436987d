/*
 * Builds the about window. At the top, a heading of product name, description and version sits
 * beside a close button; below it are a read-only text box, filled from a text file in the working
 * folder, and a flat link button. The link comes from the local settings, and clicking it hands
 * the link to the desktop's URL handler. The close button closes the window through
 * CloseWindowFrame, and PlaceOnFirstShow decides where the window first appears.
 */
#include "app/ui/about_window.h"

#include "app/about_text.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"

#include <QDesktopServices>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace velmora {

AboutWindow::AboutWindow(AppContext& ctx, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TAboutMe"));
    setWindowTitle(QStringLiteral("เกี่ยวกับเรา"));

    auto* product = new QLabel(QStringLiteral("Velmora"), this);
    product->setObjectName(QStringLiteral("productLabel"));
    QFont big = product->font();
    // Doubles the inherited point size, so the title scales with the platform font.
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    product->setFont(big);
    auto* description = new QLabel(QStringLiteral("โปรแกรมบริหารสถานพยาบาลสัตว์"), this);
    description->setObjectName(QStringLiteral("descriptionLabel"));
    auto* version = new QLabel(QStringLiteral("VER 2.0"), this);
    version->setObjectName(QStringLiteral("versionLabel"));

    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    close->setIconSize(QSize(32, 32));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("เลิก... ครับ"));

    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->addWidget(product);
    titles->addWidget(description);
    titles->addWidget(version);
    // Stretch 1 gives the titles all spare width, which keeps the close button at the right edge.
    head->addLayout(titles, 1);
    head->addWidget(close, 0, Qt::AlignTop);

    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("licenceText"));
    text->setReadOnly(true);
    text->setPlainText(ReadAboutText(ctx.workingFolder)); // a missing file shows an empty box
    text->setMinimumSize(420, 220);

    // Held in a local copy that the click handler captures by value, so the target is fixed when
    // the window is built.
    const QString link = ctx.local.aboutLink;
    auto* linkButton = new QPushButton(link, this);
    linkButton->setObjectName(QStringLiteral("linkButton"));
    linkButton->setFlat(true);
    linkButton->setCursor(Qt::PointingHandCursor);
    linkButton->setStyleSheet(QStringLiteral("color: #0645ad; text-decoration: underline;"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    // Stretch 1 lets the text box take any extra height.
    layout->addWidget(text, 1);
    layout->addWidget(linkButton, 0, Qt::AlignLeft);

    connect(linkButton, &QPushButton::clicked, this,
            [link] { QDesktopServices::openUrl(QUrl::fromUserInput(link)); });
    connect(close, &QToolButton::clicked, this, [this] { CloseWindowFrame(this); });
    PlaceOnFirstShow(this, 20, 60);
}

} // namespace velmora
