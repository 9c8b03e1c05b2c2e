/*
 * Creates the folders of a translation job and fills its offer or work order from a Word template.
 * Customer code and file number become parts of a path only after plainName() has accepted them.
 * The settings decide whether a document goes to the job's folder or to YEDEK under the program
 * folder. makeDocument() ties the rest together: documentPath() gives the target, placeholders()
 * the values, and the template has to be in YEDEK beforehand, where writeDefaultTemplates() puts
 * one.
 */
#include "jobfolders.h"

#include "displayformat.h"
#include "docxtemplate.h"

#include <QDir>
#include <QFileInfo>

namespace nor::translation {

const QString JobFolders::kNoTemplate = QStringLiteral("Specified Document not found.");
const QString JobFolders::kUnsafeName =
    QStringLiteral("Cari Kod veya Dosya No Klasor Adı Olamaz. ( / \\ : * ? \" < > | . .. Kullanmayın )");

// The positions are counted from 1, so at(10) reads index 9 of the list. A list that is too short
// yields empty texts, which leaves the switches off and the base folder empty.
JobFolders::Settings JobFolders::Settings::fromParameters(const QStringList& values)
{
    const auto at = [&values](int position) { return values.value(position - 1).trimmed(); };
    Settings s;
    s.folders = at(10) == QLatin1String("E");
    s.base = at(11);
    s.byCustomer = at(12) == QLatin1String("E");
    s.byDate = at(13) == QLatin1String("E");
    return s;
}

// Accepts a text only if it can stand as one single folder or file name, and refuses it instead of
// repairing it, so two different codes are not silently turned into the same folder by replaced
// characters. Only the outer blanks are dropped: " 77 " gives "77", while "A/77" gives nullopt, as
// do "." and "..", which would point to another folder.
std::optional<QString> JobFolders::plainName(const QString& text)
{
    const QString name = text.trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return std::nullopt;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)) return std::nullopt;
    }
    return name;
}

// Year first, so the folders sort by date within a century: 5 March 2024 becomes "240305".
QString JobFolders::dateStamp(const QDate& day)
{
    return day.toString(QStringLiteral("yyMMdd"));
}

JobFolders::Outcome JobFolders::createFolders(const Settings& settings, const QString& customerCode,
                                              const QString& fileNumber, const QDate& today)
{
    // Folders switched off or no base folder is not treated as an error: a default Outcome goes
    // back before the names are even checked.
    if (!settings.folders || settings.base.isEmpty()) return {};
    const std::optional<QString> customer = plainName(customerCode);
    const std::optional<QString> file = plainName(fileNumber);
    if (!customer || !file) return {false, kUnsafeName, {}};
    const QDir base(settings.base);
    const QString customerFolder = base.filePath(*customer);
    const QString jobFolder = QDir(customerFolder).filePath(*file);
    // One level each: a folder whose parent is missing is passed over.
    const auto make = [](const QString& path) {
        const QFileInfo info(path);
        if (info.exists() || !info.dir().exists()) return;
        QDir().mkdir(path);
    };
    // The customer's folder has to come first, as the other two lie directly in it. With base
    // D:/Jobs, customer C1 and file 77 these are D:/Jobs/C1 and D:/Jobs/C1/77.
    if (settings.byCustomer) {
        make(customerFolder);
        make(jobFolder);
    }
    // The date folder stands beside the job's folder, not inside it, for example
    // D:/Jobs/C1/240305. With byDate alone it is made only if the customer's folder is already
    // there.
    if (settings.byDate) make(QDir(customerFolder).filePath(dateStamp(today)));
    return {true,
            QStringLiteral("Klasor Başarıyla Oluşturuldu. (") + QDir::toNativeSeparators(jobFolder) + QLatin1Char(')'),
            jobFolder};
}

std::optional<QString> JobFolders::documentPath(const Settings& settings, const QString& programFolder,
                                                const QString& customerCode, const QString& fileNumber,
                                                Document document)
{
    const std::optional<QString> file = plainName(fileNumber);
    if (!file) return std::nullopt;
    const QString name = (document == Document::Offer ? QStringLiteral("TEKLIF-") : QStringLiteral("ISEMRI-")) + *file +
                         QStringLiteral(".docx");
    if (settings.inJobFolder()) {
        const std::optional<QString> customer = plainName(customerCode);
        if (!customer) return std::nullopt;
        return QDir(QDir(settings.base).filePath(*customer)).filePath(*file + QLatin1Char('/') + name);
    }
    return QDir(programFolder).filePath(QStringLiteral("YEDEK/") + name);
}

QList<std::pair<QString, QString>> JobFolders::placeholders(const columns::RecordValues& job, Document document,
                                                            const QDate& today)
{
    // Formats a column by the type its value has, not by its name: dates lose their time and
    // doubles get two decimals. A null or absent column gives an empty text, so its placeholder is
    // replaced by nothing.
    const auto shown = [&job](const char* column) {
        const QVariant v = job.values.value(QString::fromLatin1(column));
        if (v.isNull()) return QString();
        if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
        if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        if (v.typeId() == QMetaType::Double)
            return displayformat::formatNumber(v.toDouble(), QStringLiteral("#,##0.00"));
        return v.toString();
    };
    const auto p = [](const char* placeholder, const QString& value) {
        return std::pair{QString::fromLatin1(placeholder), value};
    };
    // Within each of the two lists no placeholder is the beginning of another. Keep it that way
    // when adding one, since makeDocument() replaces them one after the other.
    if (document == Document::Offer)
        return {p("TXT_TARIH", today.toString(QStringLiteral("dd.MM.yyyy"))),
                p("TXT_FIRMA", shown("MUSTERICARIUNVAN")),
                p("TXT_DOSYANO", shown("DOSYANO")),
                p("TXT_DOSYAADI", shown("ISTANIMI")),
                p("TXT_ORJINALDIL", shown("ORJINALDIL")),
                p("TXT_CEVRILECEKDIL", shown("CEVRILECEKDIL")),
                p("TXT_KARAKTER", shown("GELENKAREKTERSAYISI")),
                p("TXT_FIYAT", shown("MUSTERIBIRIMFIYAT")),
                p("TXT_TUTAR", shown("MUSTERITUTARI")),
                p("TXT_NETTUTAR", shown("MUSTERITUTARI")),
                p("TXT_KDV", shown("MUSTERIKDVTUTARI")),
                p("TXT_TOPLAM", shown("MUSTERIGENELTOPLAM"))};
    // Two names shared with the offer read other columns here: TXT_KARAKTER takes
    // CEVKAREKTERSAYISI and TXT_TOPLAM takes CEVIRMENTUTARI, so the customer's amounts stay out of
    // the work order.
    return {p("TXT_TARIH1", shown("ALIMTARIHI")),           p("TXT_TARIH2", shown("TAHMINITESLIMGUNU")),
            p("TXT_CEVIRMEN", shown("CEVIRMENCARIUNVAN")),  p("TXT_DOSYANO", shown("DOSYANO")),
            p("TXT_DOSYAADI", shown("ISTANIMI")),           p("TXT_ORJINALDIL", shown("ORJINALDIL")),
            p("TXT_CEVRILECEKDIL", shown("CEVRILECEKDIL")), p("TXT_KARAKTER", shown("CEVKAREKTERSAYISI")),
            p("TXT_TOPLAM", shown("CEVIRMENTUTARI"))};
}

// Each TXT_ name used here must also be in the list placeholders() returns for the same document,
// otherwise it has no value to be replaced with.
QStringList JobFolders::defaultTemplate(Document document)
{
    if (document == Document::Offer)
        return {QStringLiteral("TERCÜME TEKLİFİ"),
                QStringLiteral("Tarih: TXT_TARIH"),
                QStringLiteral("Sayın TXT_FIRMA"),
                QStringLiteral("Dosya No: TXT_DOSYANO"),
                QStringLiteral("Dosya Adı: TXT_DOSYAADI"),
                QStringLiteral("Kaynak Dil: TXT_ORJINALDIL"),
                QStringLiteral("Çevrilecek Dil: TXT_CEVRILECEKDIL"),
                QStringLiteral("Karakter Sayısı: TXT_KARAKTER"),
                QStringLiteral("Birim Fiyat: TXT_FIYAT"),
                QStringLiteral("Tutar: TXT_TUTAR"),
                QStringLiteral("Net Tutar: TXT_NETTUTAR"),
                QStringLiteral("KDV: TXT_KDV"),
                QStringLiteral("Genel Toplam: TXT_TOPLAM")};
    return {QStringLiteral("TERCÜME İŞ EMRİ"),
            QStringLiteral("Alım Tarihi: TXT_TARIH1"),
            QStringLiteral("Teslim Tarihi: TXT_TARIH2"),
            QStringLiteral("Çevirmen: TXT_CEVIRMEN"),
            QStringLiteral("Dosya No: TXT_DOSYANO"),
            QStringLiteral("Dosya Adı: TXT_DOSYAADI"),
            QStringLiteral("Kaynak Dil: TXT_ORJINALDIL"),
            QStringLiteral("Çevrilecek Dil: TXT_CEVRILECEKDIL"),
            QStringLiteral("Karakter Sayısı: TXT_KARAKTER"),
            QStringLiteral("Tutar: TXT_TOPLAM")};
}

// The two file names have to match the ones makeDocument() looks for.
void JobFolders::writeDefaultTemplates(const QString& programFolder)
{
    const QDir folder(programFolder);
    DocxTemplate::writeNew(folder.filePath(QStringLiteral("YEDEK/teklif.docx")), defaultTemplate(Document::Offer));
    DocxTemplate::writeNew(folder.filePath(QStringLiteral("YEDEK/isemri.docx")), defaultTemplate(Document::WorkOrder));
}

JobFolders::Outcome JobFolders::makeDocument(const Settings& settings, const QString& programFolder,
                                             const columns::RecordValues& job, Document document, const QDate& today)
{
    const std::optional<QString> target =
        documentPath(settings, programFolder, job.text(QStringLiteral("MUSTERICARIKOD")),
                     job.text(QStringLiteral("DOSYANO")), document);
    // Both refusals, the unusable name and the missing template, come before the first write, so a
    // refused call leaves no folder or file behind.
    if (!target) return {false, kUnsafeName, {}};
    const QString templatePath = QDir(programFolder)
                                     .filePath(document == Document::Offer ? QStringLiteral("YEDEK/teklif.docx")
                                                                           : QStringLiteral("YEDEK/isemri.docx"));
    if (!QFileInfo::exists(templatePath)) return {false, kNoTemplate, {}};
    DocxTemplate docx;
    docx.open(templatePath);
    for (const auto& [placeholder, value] : placeholders(job, document, today)) docx.replace(placeholder, value);
    // Unlike createFolders(), this makes all missing levels of the path, so a document can be
    // saved even if the job's folders were not created before.
    QDir().mkpath(QFileInfo(*target).absolutePath());
    docx.saveAs(*target);
    return {true,
            QStringLiteral("Bilgisayarınızdaki yolu (konumu) ") + QDir::toNativeSeparators(*target) +
                QStringLiteral(" olan word dosyası oluşturuldu ve gerekli değişiklikler yapıldı."),
            *target};
}

}  // namespace nor::translation
