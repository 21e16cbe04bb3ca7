#include "platform/qt/qtdialogs.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QRegularExpression>
#include <QSortFilterProxyModel>

#include "platform/qt/qtconvert.h"

namespace vcl::qt {

namespace {

// Filters are written for a platform where programs end in ".exe". Here a
// program is a file the person may execute, whatever its name; so a filter
// that asks for "*.exe" lists those as well, beside folders (to walk into)
// and the files its patterns name.
class ProgramFilter : public QSortFilterProxyModel {
public:
    explicit ProgramFilter(QObject* parent) : QSortFilterProxyModel(parent) {}
    void SetPatterns(const std::vector<std::string>& patterns) {
        patterns_.clear();
        programs_ = false;
        for (const std::string& p : patterns) {
            QString pattern = ToQ(p);
            if (pattern.compare("*.exe", Qt::CaseInsensitive) == 0) programs_ = true;
            patterns_.push_back(QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                                   QRegularExpression::CaseInsensitiveOption));
        }
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!files || patterns_.empty()) return true;
        QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        if (info.isDir()) return true;
        if (programs_ && info.isExecutable()) return true;
        for (const QRegularExpression& re : patterns_)
            if (re.match(info.fileName()).hasMatch()) return true;
        return false;
    }

private:
    std::vector<QRegularExpression> patterns_;
    bool programs_ = false;
};

} // namespace

std::unique_ptr<QFileDialog> MakeOpenDialog(const TOpenDialog& dialog) {
    auto box = std::make_unique<QFileDialog>();
    // Qt's own dialog behaves the same on every desktop and lets the filter below work.
    box->setOption(QFileDialog::DontUseNativeDialog);
    box->setFileMode(QFileDialog::ExistingFile);
    box->setAcceptMode(QFileDialog::AcceptOpen);
    box->setWindowTitle(dialog.Title.empty() ? QStringLiteral("Open") : ToQ(dialog.Title));
    if (!dialog.InitialDir.empty()) box->setDirectory(ToQ(dialog.InitialDir));
    if (!dialog.DefaultExt.empty()) box->setDefaultSuffix(ToQ(dialog.DefaultExt));

    auto entries = dialog.FilterEntries();
    auto* filter = new ProgramFilter(box.get());
    box->setProxyModel(filter);
    if (!entries.empty()) {
        QStringList names;
        for (const auto& e : entries) names << ToQ(e.description);
        box->setNameFilters(names);
        // The descriptions only label the entries; the proxy decides what is listed.
        auto apply = [box = box.get(), filter, entries](const QString& name) {
            for (const auto& e : entries)
                if (ToQ(e.description) == name) filter->SetPatterns(e.patterns);
            if (auto* files = box->findChild<QFileSystemModel*>()) files->setNameFilters({});
        };
        QObject::connect(box.get(), &QFileDialog::filterSelected, box.get(), apply);
        box->selectNameFilter(names.first());
        apply(names.first());
    }
    if (!dialog.FileName.empty()) box->selectFile(ToQ(dialog.FileName));
    return box;
}

} // namespace vcl::qt
