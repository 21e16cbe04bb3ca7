// Baseline for a greeting run: a window of the greeting's size whose "Start"
// button shows a text growing one step at a time, each step drawn at once and
// followed by a 100 ms pause on the GUI thread, as the program's greeting does.
// Usage: greeting_run STEPS
#include <QApplication>
#include <QLabel>
#include <QThread>
#include <QToolButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int steps = argc > 1 ? QString(argv[1]).toInt() : 90;
    QWidget window;
    window.setWindowTitle("Baseline greeting");
    window.setFixedSize(451, 175);
    QToolButton close(&window), start(&window);
    close.setGeometry(0, 2, 25, 23);
    start.setGeometry(25, 2, 25, 23);
    QLabel label(&window);
    label.setGeometry(0, 160, 449, 13);
    label.setAlignment(Qt::AlignRight);
    QObject::connect(&close, &QToolButton::clicked, &window, &QWidget::hide);
    QObject::connect(&start, &QToolButton::clicked, &label, [&] {
        const QString text = QString("Thank you for using this program! ").repeated(3);
        for (int i = 1; i <= steps; ++i) {
            label.setText(text.left(i));
            label.repaint();
            QThread::msleep(100);
        }
    });
    window.show();
    return app.exec();
}
