// Baseline for the search figure: a tray icon whose menu item "&Search the
// Net" opens a dialog of the same size with the same controls, whose
// "&Search" button (same place) starts the program six times with
// QProcess::startDetached, one query address each, and closes the dialog.
// Usage: search PROGRAM
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QSystemTrayIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setCursorFlashTime(0);
    const QString program = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    QDialog dialog;
    dialog.setAttribute(Qt::WA_ShowWithoutActivating); // as ours: the focus is left to the window manager
    dialog.setWindowTitle("Baseline search");
    dialog.setFixedSize(280, 78);
    (new QLabel("Search for..", &dialog))->setGeometry(16, 16, 70, 17);
    auto* terms = new QComboBox(&dialog);
    terms->setEditable(true);
    terms->addItems({"Cars", "Computers", "HTML", "Family", "Schools", "Downloads", "Shareware", "Free Stuff"});
    terms->setEditText("Type here!");
    terms->setGeometry(104, 12, 161, 21);
    auto* search = new QPushButton("&Search", &dialog);
    search->setGeometry(102, 48, 75, 25);
    QObject::connect(search, &QPushButton::clicked, &dialog, [&] {
        const QString query = terms->currentText().replace(' ', '+');
        for (const char* prefix : {"http://search.yahoo.com/bin/search?p=", "http://www.hotbot.com/hResult.html?MT=",
                                   "http://www.altavista.com/cgi-bin/query?pg=q&what=web&kl=XX&q=",
                                   "http://www.lycos.com/cgi-bin/pursuit?query=", "http://www.infoseek.com/Titles?qt=",
                                   "http://www.webcrawler.com/cgi-bin/WebQuery?searchText="})
            QProcess::startDetached(program, {prefix + query});
        dialog.accept();
    });

    QPixmap picture(16, 16);
    picture.fill(Qt::darkBlue);
    QPainter(&picture).fillRect(4, 4, 8, 8, Qt::yellow);
    QMenu menu;
    menu.addAction("&Search the Net", &dialog, &QDialog::exec);
    menu.addSeparator();
    menu.addAction("E&xit", &app, &QApplication::quit);
    QSystemTrayIcon tray{QIcon(picture)};
    tray.setToolTip("Baseline tray");
    tray.setContextMenu(&menu);
    tray.show();
    return app.exec();
}
