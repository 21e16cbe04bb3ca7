// Baseline for Apply: a dialog with the settings dialog's Close, Apply and
// Cancel tool buttons and its first two engine radio buttons at the same
// places, made the plain Qt way. A click on a radio button is a change:
// Apply is enabled and Close disabled. Apply writes twelve values with
// QSettings, each setValue followed by sync() (QSaveFile: a temporary file,
// fsync, rename, under QLockFile) as each of ours reaches the disk on its
// own, then disables Apply and enables Close again.
// Usage: settings_apply FILE
#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QSettings>
#include <QToolButton>

namespace {

QIcon Glyph(Qt::GlobalColor color) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter(&picture).fillRect(2, 2, 12, 12, color);
    return QIcon(picture);
}

QToolButton* ToolButton(QWidget* parent, int left, Qt::GlobalColor color) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(Glyph(color));
    button->setGeometry(left, 2, 25, 22);
    return button;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setCursorFlashTime(0);
    if (argc < 2) return 2;
    QSettings settings(QString::fromLocal8Bit(argv[1]), QSettings::IniFormat);

    QDialog dialog;
    dialog.setAttribute(Qt::WA_ShowWithoutActivating); // as ours: the focus is left to the window manager
    dialog.setWindowTitle("Baseline settings");
    dialog.setFixedSize(439, 300);
    QToolButton* close = ToolButton(&dialog, 0, Qt::darkYellow);
    QToolButton* apply = ToolButton(&dialog, 25, Qt::darkBlue);
    QToolButton* cancel = ToolButton(&dialog, 50, Qt::darkRed);
    apply->setEnabled(false);
    QObject::connect(close, &QToolButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QToolButton::clicked, &dialog, &QDialog::reject);

    // Centred on the points where ours has Yahoo and HotBot.
    auto* yahoo = new QRadioButton("Yahoo", &dialog);
    yahoo->setGeometry(82, 86, 53, 17);
    auto* hotbot = new QRadioButton("HotBot", &dialog);
    hotbot->setGeometry(82, 103, 57, 17);
    for (QRadioButton* radio : {yahoo, hotbot})
        QObject::connect(radio, &QRadioButton::clicked, &dialog, [&] {
            apply->setEnabled(true);
            close->setEnabled(false);
        });

    int round = 0;
    QObject::connect(apply, &QToolButton::clicked, &dialog, [&] {
        ++round; // every value differs from the last Apply's, as the bench makes ours
        for (const char* name : {"Email", "Browser", "ICQ", "AOL", "Telnet", "NetApp"}) {
            settings.setValue(name, QStringLiteral("/usr/bin/program-%1").arg(round));
            settings.sync();
        }
        const char* const flags[] = {"Yahoo", "HotBot", "AltaVista", "Lycos", "InfoSeek", "Webcrawler"};
        for (int i = 0; i < 6; ++i) {
            settings.setValue(flags[i], (i + round) % 2 ? "YES" : "NO");
            settings.sync();
        }
        apply->setEnabled(false);
        close->setEnabled(true);
    });
    // Below the left half of the screen: ours is centred, and neither may
    // hide the other's buttons.
    dialog.move(0, 440);
    dialog.show();
    return app.exec();
}
