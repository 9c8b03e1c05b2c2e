/*
 * Describes the status tabs of the translation window as a fixed table and derives the grid layout
 * and cell colours from it. A caller takes an entry from statusLists() and passes it to
 * leadingColumns() and hiddenColumns(), which both read its showsMarks flag and so have to agree
 * on the same mark columns. cellStyle() stands apart from the table and judges a cell by column
 * name and text alone. Nothing here runs a query or keeps state beyond the table, which is built
 * once and then only read.
 */
#include "translationlists.h"

#include "translationjobs.h"

namespace nor::translation {

const QList<StatusList>& TranslationLists::statusLists()
{
    // Built on the first call because the entries copy TranslationJobs' static strings, which
    // belong to another translation unit; a call during static initialization could copy them
    // before they are constructed. Position matters too: TranslationJobs::ofStatus() takes an
    // index into this list, so moving an entry changes which jobs an index selects.
    static const QList<StatusList> lists{
        {QStringLiteral("Bekleyen Tercümeler"), QStringLiteral("SONUC"), TranslationJobs::kWaiting,
         QStringLiteral("TESLIMTARIHI"), 21, false},
        {QStringLiteral("Tercümandaki İşler"), QStringLiteral("SONUC"), TranslationJobs::kWithTranslator,
         QStringLiteral("ALIMTARIHI"), 22, false},
        {QStringLiteral("Biten Tercümeler"), QStringLiteral("SONUC"), TranslationJobs::kDone,
         QStringLiteral("TESLIMTARIHI"), 23, false},
        {QStringLiteral("Sayfa Düz.Yapılmamışlar"), QStringLiteral("MIZANPAJ"), QStringLiteral("H"),
         QStringLiteral("ALIMTARIHI"), 24, true},
        {QStringLiteral("Teslim Edilmemişler"), QStringLiteral("TESLIM"), QStringLiteral("H"),
         QStringLiteral("ALIMTARIHI"), 25, true},
        {QStringLiteral("Ödemesi Alınmamışlar"), QStringLiteral("MODEMESIYAPILDIMI"), QStringLiteral("H"),
         QStringLiteral("ALIMTARIHI"), 26, true},
        {QStringLiteral("Acık İşler"), QStringLiteral("DURUM"), QStringLiteral("A"), QStringLiteral("ALIMTARIHI"), 27,
         true},
        {QStringLiteral("Kapanmış İşler"), QStringLiteral("DURUM"), QStringLiteral("K"), QStringLiteral("ALIMTARIHI"),
         28, true},
    };
    return lists;
}

QStringList TranslationLists::leadingColumns(const StatusList& list)
{
    QStringList columns{QStringLiteral("KAYITNO"), QStringLiteral("DOSYANO"), QStringLiteral("SONUC")};
    // The marks go between the state and the dates, so a tab with marks leads with nine columns
    // and one without with five.
    if (list.showsMarks)
        columns << QStringLiteral("MIZANPAJ") << QStringLiteral("TESLIM") << QStringLiteral("MODEMESIYAPILDIMI")
                << QStringLiteral("DURUM");
    columns << QStringLiteral("ALIMTARIHI") << QStringLiteral("TESLIMTARIHI");
    return columns;
}

QStringList TranslationLists::hiddenColumns(const StatusList& list, const shell::Rights& rights)
{
    using shell::Right;
    QStringList hidden;
    // The reverse of the test in leadingColumns(): a mark column either leads the grid or is
    // hidden, so a new mark has to be added in both places.
    if (!list.showsMarks)
        hidden << QStringLiteral("MIZANPAJ") << QStringLiteral("TESLIM") << QStringLiteral("MODEMESIYAPILDIMI")
               << QStringLiteral("DURUM");
    // Each missing right adds its own group independently. With none of the three rights, a tab
    // without marks hides 4 + 7 + 5 + 2 + 1 = 19 columns; with all three, a tab with marks hides
    // only SIRKETKODU.
    if (!rights.has(Right::CARIBILGIGOR))
        hidden << QStringList{"MUSTERICARIUNVAN", "MUSTERICARIKOD", "MUSTERICARIADRES", "MUSTERIVDAIRESI",
                              "MUSTERIVERGINO",   "MUSTERITEL",     "MUSTERIYETKILISI"};
    if (!rights.has(Right::CARITUTARGOR))
        hidden << QStringList{"MUSTERIBIRIMFIYAT", "MUSTERIGENELTOPLAM", "MUSTERITUTARI", "MUSTERIKDVTUTARI",
                              "MUSTERITEMSILCISI"};
    if (!rights.has(Right::OZELYETKI3)) hidden << QStringList{"CEVIRMENBIRIMFIYAT", "CEVIRMENTUTARI"};
    // The company is the one logged into.
    hidden << QStringLiteral("SIRKETKODU");
    return hidden;
}

TranslationLists::CellStyle TranslationLists::cellStyle(const QString& column, const QString& value)
{
    // Padding around a stored value is ignored, so "H " counts as "H"; the comparisons remain
    // case-sensitive.
    const QString v = value.trimmed();
    if (column == QLatin1String("SONUC")) {
        if (v == TranslationJobs::kWaiting) return CellStyle::Pending;
        if (v == TranslationJobs::kDone) return CellStyle::Finished;
        if (v == QStringLiteral("İPTAL")) return CellStyle::Cancelled;
        if (v == TranslationJobs::kWithTranslator) return CellStyle::Working;
        return CellStyle::Plain;
    }
    if (column == QLatin1String("TESLIM") || column == QLatin1String("MIZANPAJ") ||
        column == QLatin1String("MODEMESIYAPILDIMI")) {
        if (v == QLatin1String("H")) return CellStyle::Pending;
        if (v == QLatin1String("E")) return CellStyle::Finished;
        return CellStyle::Plain;
    }
    // DURUM has its own letters, so an "H" here matches neither test and falls through to Plain,
    // as does an empty cell.
    if (column == QLatin1String("DURUM")) {
        if (v == QLatin1String("A")) return CellStyle::Pending;
        if (v == QLatin1String("K")) return CellStyle::Finished;
    }
    return CellStyle::Plain;
}

}  // namespace nor::translation
