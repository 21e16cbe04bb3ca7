// Baseline for the instruction counts: the least a Qt 6 Widgets program does
// to start up like ours: an about box of the same size with three labels and
// a button, centred on the screen, and a tray icon with a right-click menu.
//
//   startup [--window CAPTION FORM]... [--greeting FORM]
//
// Each --window adds a menu item CAPTION (same text, same accelerator as
// ours) that opens a modal dialog with the controls of the form description
// FORM, in the fonts and with the pictures it names; --greeting opens one on a
// double click of the big title label. The
// dialogs are read at start but built only when first opened, as ours are, so
// the first opening costs what building and showing such a dialog costs.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// One component of a form description: its class and the few properties a
// plain Qt dialog needs to look the same.
struct Component {
    QString type;
    std::map<QString, QString> props;
    std::vector<Component> children;
    int Int(const char* name, int otherwise = 0) const {
        auto it = props.find(name);
        return it == props.end() ? otherwise : it->second.toInt();
    }
    QString Text(const char* name) const {
        auto it = props.find(name);
        return it == props.end() ? QString() : it->second;
    }
};

// 'It''s' #39 'x' -> It's'x ; anything else (numbers, names) is kept as it stands.
QString Unquote(const QString& value) {
    if (!value.startsWith('\'') && !value.startsWith('#')) return value;
    QString out;
    int i = 0;
    bool quoted = false;
    while (i < value.size()) {
        const QChar c = value[i];
        if (c == '\'') {
            if (quoted && i + 1 < value.size() && value[i + 1] == '\'') {
                out += '\'';
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
        } else if (!quoted && c == '#') {
            int j = i + 1;
            while (j < value.size() && value[j].isDigit()) ++j;
            out += QChar(value.mid(i + 1, j - i - 1).toInt());
            i = j;
        } else {
            if (quoted) out += c;
            ++i;
        }
    }
    return out;
}

Component ReadForm(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) qFatal("cannot read %s", qPrintable(path));
    const QStringList lines = QString::fromLatin1(file.readAll()).split('\n');
    Component root;
    std::vector<Component*> open;
    char closer = 0; // inside a value over several lines: its closing bracket
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (closer) {
            if (line.endsWith(QChar(closer))) closer = 0;
            continue;
        }
        if (line.startsWith("object ") || line.startsWith("inherited ")) {
            Component c;
            c.type = line.section(':', 1).trimmed();
            if (open.empty()) {
                root = c;
                open.push_back(&root);
            } else {
                open.back()->children.push_back(c);
                open.push_back(&open.back()->children.back());
            }
        } else if (line == "end") {
            if (!open.empty()) open.pop_back();
        } else if (int eq = line.indexOf('='); eq > 0 && !open.empty()) {
            const QString value = line.mid(eq + 1).trimmed();
            for (auto [opening, closing] : {std::pair{'(', ')'}, {'<', '>'}, {'{', '}'}})
                if (value.startsWith(QChar(opening)) && !value.endsWith(QChar(closing))) closer = closing;
            open.back()->props[line.left(eq).trimmed()] = Unquote(value);
        }
    }
    return root;
}

// The plain Qt widget for a control of the description; null for components
// that show nothing of their own (menus, timers, image lists, file dialogs).
QWidget* Make(const Component& c, QWidget* parent) {
    const QString& t = c.type;
    const QString caption = c.Text("Caption");
    if (t == "TLabel") return new QLabel(QString(caption).replace("&&", "&"), parent);
    if (t == "TButton" || t == "TBitBtn") return new QPushButton(caption, parent);
    if (t == "TSpeedButton") {
        auto* b = new QToolButton(parent);
        b->setText(caption);
        return b;
    }
    if (t == "TCheckBox") return new QCheckBox(caption, parent);
    if (t == "TRadioButton") return new QRadioButton(caption, parent);
    if (t == "TEdit") return new QLineEdit(c.Text("Text"), parent);
    if (t == "TComboBox") {
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        box->setEditText(c.Text("Text"));
        return box;
    }
    if (t == "TMemo") return new QPlainTextEdit(parent);
    if (t == "TRichEdit") return new QTextEdit(parent);
    if (t == "TTreeView") return new QTreeWidget(parent);
    if (t == "TPageControl") return new QTabWidget(parent);
    if (t == "TToolBar") return new QToolBar(parent);
    if (t == "TSplitter") return new QSplitter(parent);
    if (t == "TGroupBox") return new QGroupBox(caption, parent);
    if (t == "TImage") return new QLabel(parent);
    if (t == "TTabSheet" || t == "TPanel") return new QWidget(parent);
    return nullptr;
}

// The font a description names, as a plain Qt program would ask for it: the
// installed family that ours resolves the name to, its pixel height, its style.
void ApplyFont(const Component& c, QWidget* w) {
    const QString name = c.Text("Font.Name");
    if (name.isEmpty()) return;
    QFont f(name == "Times New Roman"                      ? "Liberation Serif"
            : name == "MS Sans Serif" || name == "Default" ? "Liberation Sans"
                                                           : name);
    const int height = c.Int("Font.Height");
    if (height < 0)
        f.setPixelSize(-height);
    else if (height > 0)
        f.setPixelSize(height * 3 / 4 + 1);
    const QString style = c.Text("Font.Style");
    f.setBold(style.contains("fsBold"));
    f.setItalic(style.contains("fsItalic"));
    f.setUnderline(style.contains("fsUnderline"));
    w->setFont(f);
}

QString resourceDir; // the folder of the pictures the descriptions name

// The picture of an XPM file, decoded from its rows as ours is: through
// QImageReader, Qt would first load every image-format plugin it has.
QPixmap XpmFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::vector<QByteArray> rows;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const int open = line.indexOf('"'), close = line.lastIndexOf('"');
        if (open >= 0 && close > open) rows.push_back(line.mid(open + 1, close - open - 1));
    }
    std::vector<const char*> lines;
    for (const QByteArray& row : rows) lines.push_back(row.constData());
    return lines.empty() ? QPixmap() : QPixmap(lines.data());
}

// A button's glyph or an image's picture, from the same XPM file as ours
// (Qt reads XPM itself); a two-glyph file holds the normal one on the left.
void ApplyPicture(const Component& c, QWidget* w) {
    const QString glyph = c.Text("Glyph");
    const QString picture = c.Text("Picture.Bitmap");
    const QString file = glyph.isEmpty() ? picture : glyph;
    if (!file.endsWith(".xpm")) return;
    QPixmap pixmap = XpmFile(resourceDir + "/" + file);
    if (const int n = c.Int("NumGlyphs", 1); n > 1 && !glyph.isEmpty())
        pixmap = pixmap.copy(0, 0, pixmap.width() / n, pixmap.height());
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setIcon(QIcon(pixmap));
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setPixmap(pixmap);
}

void Build(const Component& parent, QWidget* parentWidget) {
    for (const Component& c : parent.children) {
        QWidget* w = Make(c, parentWidget);
        if (!w) continue;
        ApplyFont(c, w);
        ApplyPicture(c, w);
        if (auto* tabs = qobject_cast<QTabWidget*>(parentWidget); tabs && c.type == "TTabSheet")
            tabs->addTab(w, c.Text("Caption"));
        else
            w->setGeometry(c.Int("Left"), c.Int("Top"), c.Int("Width", 75), c.Int("Height", 25));
        if (c.Text("Visible") == "False") w->hide();
        Build(c, w);
    }
}

// A dialog read at start, built and shown modally when first asked for.
struct Dialog {
    Component form;
    std::unique_ptr<QDialog> window;
    void Open() {
        if (!window) {
            window = std::make_unique<QDialog>();
            // Ours shows its windows without asking for the focus and leaves
            // that to the window manager; with none running (as here), a
            // focused edit box would blink its cursor and never settle.
            window->setAttribute(Qt::WA_ShowWithoutActivating);
            window->setWindowTitle(form.Text("Caption"));
            window->setFixedSize(form.Int("ClientWidth", 300), form.Int("ClientHeight", 200));
            ApplyFont(form, window.get());
            Build(form, window.get());
        }
        window->exec();
    }
};

struct TitleLabel : QLabel {
    using QLabel::QLabel;
    std::function<void()> onDoubleClick;
    // Taking the press keeps the double click with the label, also when the
    // program runs slowly (under callgrind).
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent*) override {
        if (onDoubleClick) onDoubleClick();
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // A steady text cursor: a blinking one is a timer that never lets the
    // program settle, and ours blinks none without a window manager.
    QApplication::setCursorFlashTime(0);

    std::vector<std::pair<QString, std::unique_ptr<Dialog>>> dialogs;
    std::unique_ptr<Dialog> greeting;
    for (int i = 1; i < argc; ++i) {
        const QString arg = argv[i];
        if ((arg == "--window" && i + 2 < argc) || (arg == "--greeting" && i + 1 < argc))
            resourceDir = QFileInfo(argv[arg == "--window" ? i + 2 : i + 1]).absolutePath() + "/..";
        if (arg == "--window" && i + 2 < argc) {
            dialogs.emplace_back(QString::fromLocal8Bit(argv[i + 1]),
                                 std::make_unique<Dialog>(Dialog{ReadForm(argv[i + 2]), nullptr}));
            i += 2;
        } else if (arg == "--greeting" && i + 1 < argc) {
            greeting = std::make_unique<Dialog>(Dialog{ReadForm(argv[++i]), nullptr});
        }
    }

    QWidget window;
    window.setWindowTitle("Baseline about box");
    window.setFixedSize(284, 134);
    QFont sans("Liberation Sans");
    sans.setPixelSize(11);
    window.setFont(sans);
    auto* title = new TitleLabel("Kestrun Tolvane!", &window);
    QFont big("Liberation Serif");
    big.setPixelSize(29);
    title->setFont(big);
    title->setGeometry(16, 8, 261, 33);
    if (greeting) title->onDoubleClick = [&] { greeting->Open(); };
    auto* version = new QLabel("v1.01 for Windows 95", &window);
    big.setPixelSize(13);
    version->setFont(big);
    version->setGeometry(160, 40, 116, 15);
    auto* copyright = new QLabel("Copyright (c) 1997 Kestrun R&D", &window);
    copyright->setGeometry(32, 72, 186, 13);
    auto* ok = new QPushButton("&Ok", &window);
    ok->setGeometry(107, 104, 75, 25);
    QObject::connect(ok, &QPushButton::clicked, &window, &QWidget::hide);

    QPixmap picture(16, 16);
    picture.fill(Qt::darkBlue);
    QPainter(&picture).fillRect(4, 4, 8, 8, Qt::yellow);
    QMenu menu;
    for (auto& [caption, dialog] : dialogs) menu.addAction(caption, [d = dialog.get()] { d->Open(); });
    menu.addSeparator();
    menu.addAction("E&xit", &app, &QApplication::quit);
    QSystemTrayIcon tray{QIcon(picture)};
    tray.setToolTip("Baseline tray");
    tray.setContextMenu(&menu);
    tray.show();

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window.move(screen.center() - window.rect().center());
    window.show();
    return app.exec();
}
