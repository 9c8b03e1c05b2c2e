/*
 * Lets the user choose a format and a file, then writes the caller's rows through ExportTable and
 * reports the outcome through Messages. The controls are the only state of a request: request()
 * reads them, setRequest() fills them, and exportTo() works from the copy it is given. Every path
 * passes through withSuffix() before writing, so the file's extension agrees with the format.
 * saveAsWorkbook() does the same for xlsx without opening this dialog.
 */
#include "exportdialog.h"

#include "messages.h"
#include "reporterror.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace nor {
namespace {

using Format = ExportTable::Format;

struct Choice {
    Format format;
    const char* caption;
};
// The combo box lists these in this order and keeps the format itself as item data, so reordering
// them does not disturb request(); the first one is the format selected at the start.
const Choice kChoices[] = {
    {Format::Xlsx, "Excel Dosyası (xlsx)"}, {Format::Csv, "CSV Dosyası (; ile ayrılmış)"},
    {Format::Html, "HTML Sayfası"},         {Format::Pdf, "PDF Belgesi"},
    {Format::Text, "Metin Dosyası"},
};

// For Xlsx, "a.csv" becomes "a.xlsx" and "liste.v2" becomes "liste.v2.xlsx", since "v2" is no
// known format. A path already in the format is returned untouched, so "a.htm" stays for Html; an
// empty path stays empty.
QString withSuffix(const QString& path, Format format)
{
    if (path.isEmpty() || ExportTable::formatOf(path) == format) return path;
    // Another format's extension is replaced; any other name keeps its own and gets ours.
    QString base = path;
    if (ExportTable::formatOf(path)) base.chop(QFileInfo(path).suffix().size() + 1);
    return base + QLatin1Char('.') + ExportTable::suffix(format);
}

}  // namespace

const QString ExportDialog::kCaption = QStringLiteral("Tablo Bilgilerini Dışarıya Ver");
const QString ExportDialog::kEmptyPath = QStringLiteral("Dosya Adı Boş Olamaz");
const QString ExportDialog::kDone = QStringLiteral("Dışarıya Verme İşlemi Tamamlandı.");

// `messages` is kept by reference and must outlive the dialog; `rows` is only stored here and
// called when an export runs.
ExportDialog::ExportDialog(Rows rows, QString title, Messages& messages, QWidget* parent)
    : QDialog(parent), m_rows(std::move(rows)), m_title(std::move(title)), m_messages(messages)
{
    setObjectName(QStringLiteral("frm_disariver"));
    setWindowTitle(kCaption);

    cmb_format = new QComboBox(this);
    cmb_format->setObjectName(QStringLiteral("cmb_format"));
    for (const Choice& c : kChoices) cmb_format->addItem(QString::fromUtf8(c.caption), static_cast<int>(c.format));
    edt_dosya = new QLineEdit(this);
    edt_dosya->setObjectName(QStringLiteral("edt_dosya"));
    edt_dosya->setText(QDir(QDir::homePath()).filePath(QStringLiteral("Tablo.xlsx")));
    btn_gozat = new QToolButton(this);
    btn_gozat->setObjectName(QStringLiteral("btn_gozat"));
    btn_gozat->setText(QStringLiteral("..."));
    chk_ac = new QCheckBox(QStringLiteral("Dışarıya Verdikten Sonra Dosyayı Aç"), this);
    chk_ac->setObjectName(QStringLiteral("chk_ac"));
    btn_aktar = new QPushButton(QStringLiteral("Dışarıya Ver"), this);
    btn_aktar->setObjectName(QStringLiteral("btn_aktar"));
    btn_aktar->setDefault(true);
    btn_kapat = new QPushButton(QStringLiteral("Kapat"), this);
    btn_kapat->setObjectName(QStringLiteral("btn_kapat"));

    auto* file = new QHBoxLayout;
    file->addWidget(edt_dosya, 1);
    file->addWidget(btn_gozat);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Biçim"), cmb_format);
    form->addRow(QStringLiteral("Dosya"), file);
    form->addRow(QString(), chk_ac);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(btn_aktar, QDialogButtonBox::AcceptRole);
    buttons->addButton(btn_kapat, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(520, sizeHint().height());

    // Connected after the controls are filled: adding the first item changes the current index,
    // and formatChanged() would then use edt_dosya before it exists.
    connect(cmb_format, &QComboBox::currentIndexChanged, this, &ExportDialog::formatChanged);
    connect(btn_gozat, &QToolButton::clicked, this, &ExportDialog::browse);
    // The box's accepted() stays unconnected: a failed export keeps the dialog open.
    connect(btn_aktar, &QPushButton::clicked, this, &ExportDialog::btn_aktarClick);
    connect(btn_kapat, &QPushButton::clicked, this, &QDialog::reject);
}

ExportDialog::Request ExportDialog::request() const
{
    Request r;
    r.format = static_cast<Format>(cmb_format->currentData().toInt());
    r.path = edt_dosya->text().trimmed();
    r.openAfter = chk_ac->isChecked();
    return r;
}

QString ExportDialog::doneMessage(const QString& path)
{
    return kDone + QStringLiteral("\n") + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// The format goes first, because changing it runs formatChanged(), which rewrites the file name;
// the path set afterwards stands as given.
void ExportDialog::setRequest(const Request& request)
{
    cmb_format->setCurrentIndex(cmb_format->findData(static_cast<int>(request.format)));
    edt_dosya->setText(request.path);
    chk_ac->setChecked(request.openAfter);
}

void ExportDialog::formatChanged()
{
    edt_dosya->setText(withSuffix(edt_dosya->text().trimmed(), request().format));
}

void ExportDialog::browse()
{
    const Format format = request().format;
    const QString path = QFileDialog::getSaveFileName(this, kCaption, edt_dosya->text(), ExportTable::filter(format));
    if (!path.isEmpty()) edt_dosya->setText(withSuffix(path, format));
}

bool ExportDialog::btn_aktarClick()
{
    if (!exportTo(request())) return false;
    accept();
    return true;
}

// Rows are read inside the try block, so a ReportError raised while collecting them is reported
// like one raised while writing. Other exceptions pass through to the caller.
bool ExportDialog::exportTo(const Request& request)
{
    if (request.path.isEmpty()) {
        m_messages.warning(kEmptyPath);
        edt_dosya->setFocus();
        return false;
    }
    // Repeated here because a name typed by hand, or a request from a caller, has not been through
    // formatChanged() or browse().
    const QString path = withSuffix(request.path, request.format);
    try {
        ExportTable::write(m_rows ? m_rows() : GridExport{}, request.format, path, m_title);
    } catch (const ReportError& e) {
        m_messages.error(e.message());
        return false;
    }
    // The file is already written, so failing to open it only warns; the export still counts as
    // done and returns true.
    if (request.openAfter && m_opener && !m_opener(path))
        m_messages.warning(QStringLiteral("Dosya açılamadı: %1").arg(QDir::toNativeSeparators(path)));
    m_messages.information(doneMessage(path));
    return true;
}

QString ExportDialog::saveAsWorkbook(QWidget* parent, Messages& messages, const Rows& rows, const QString& title)
{
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Excele Aktar"),
                                                QDir(QDir::homePath()).filePath(QStringLiteral("Tablo.xlsx")),
                                                ExportTable::filter(Format::Xlsx));
    if (path.isEmpty()) return {};
    path = withSuffix(path, Format::Xlsx);
    try {
        ExportTable::writeXlsx(rows ? rows() : GridExport{}, path, title);
    } catch (const ReportError& e) {
        messages.error(e.message());
        return {};
    }
    messages.information(doneMessage(path));
    return path;
}

}  // namespace nor
