#pragma once
// While a modal window is open, the program's other windows take no input, as
// disabled windows of the class library take none. They are not disabled in
// Qt's sense: that would grey every control in them, which the class
// library's disabled windows do not show, and repaint them all. Qt's own
// application modality is no help either: it would block the tray icon too,
// whose menu keeps working while a dialog is open.
#include <QObject>
#include <map>

class QWidget;

namespace vcl::qt {

class InputBlocker : public QObject {
public:
    // Blocks may nest (the open dialog over the settings dialog); a window
    // takes input again when each block on it has been lifted.
    void Block(QWidget* window);
    void Unblock(QWidget* window);
    // A window that goes away takes its blocks with it.
    void Forget(QWidget* window);
    bool Blocked(const QWidget* window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<const QWidget*, int> blocks_;
};

} // namespace vcl::qt
