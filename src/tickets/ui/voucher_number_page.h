#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QTableView;

namespace velmora {

class TextRowsModel;

// The browsing set as one column of voucher numbers under a box that starts
// with the series' first five characters; each change of the box moves the
// window to the first number that begins with it, a click copies the number
// into the box. Enter, a double click or "ปิด" closes the page.
class VoucherNumberPage : public QWidget {
    Q_OBJECT
public:
    explicit VoucherNumberPage(const QString& boxCaption, QWidget* parent = nullptr);

    void start(const QStringList& keys, int current, const QString& head);

Q_SIGNALS:
    // The window should stand on this index of its set.
    void moveRequested(int index);
    void backRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void boxChanged(const QString& text);

    QLineEdit* m_box = nullptr;
    QTableView* m_grid = nullptr;
    TextRowsModel* m_model = nullptr;
};

} // namespace velmora
