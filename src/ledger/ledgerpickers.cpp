/*
 * Describes the search windows for ledger accounts, voucher lines and rates as plain data, and
 * turns the row the user picks into a filled ChartAccount or a bare record key. The account and
 * voucher pickers go through pickRow, which can change the column searched first, while the rate
 * picker opens its window directly. A PickerWindow lives only for the length of one pick. A window
 * left without a choice yields an empty optional, which is passed on unchanged to the caller.
 */
#include "ledgerpickers.h"

#include "pickerwindow.h"

namespace nor::ledger {

// The field names are also the names pickLedgerAccount reads from the picked row, such as
// MUHASEBEKODU and HESAPADI, so a renamed field has to change in both places.
shell::PickerDefinition ledgerAccountPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Muhasebe Kodu Arama");
    d.table = QStringLiteral("HESAPPLANI");
    d.keyField = QStringLiteral("KAYITNO");
    d.columns = {
        {QStringLiteral("MUHASEBEKODU"), QStringLiteral("Muhasebe Kodu"), {}},
        {QStringLiteral("HESAPADI"), QStringLiteral("Hesap Adı"), {}},
        {QStringLiteral("ANAHESAPKODU"), QStringLiteral("Ana Hesap Kodu"), {}},
        {QStringLiteral("MUAVINHESAPKODU"), QStringLiteral("Muavin Hesap Kodu"), {}},
        {QStringLiteral("GRUPKODU"), QStringLiteral("Grup Kodu"), {}},
        {QStringLiteral("SINIFKODU"), QStringLiteral("Sınıf Kodu"), {}},
        {QStringLiteral("HESAPTIPI"), QStringLiteral("Hesap Tipi"), {}},
        {QStringLiteral("HESAPCINSI"), QStringLiteral("Hesap Cinsi"), {}},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), {}},
        {QStringLiteral("EFLASYONHTIPI"), QStringLiteral("Enf. H.Tipi"), {}},
        {QStringLiteral("EFLASYONHCINSI"), QStringLiteral("Enf. H.Cinsi"), {}},
        {QStringLiteral("ALTTALIKODU"), QStringLiteral("Alt Tali Kodu"), {}},
        {QStringLiteral("HIYERARSIKODU"), QStringLiteral("Hiyerarşi Kodu"), {}},
        {QStringLiteral("OZELKOD1"), QStringLiteral("Özel Kod 1"), {}},
        {QStringLiteral("OZELKOD2"), QStringLiteral("Özel Kod 2"), {}},
    };
    // EFLASYONHTIPI and EFLASYONHCINSI are shown in the grid but left out here, so pickRow ignores
    // a request to start on one of them and the search stays on MUHASEBEKODU.
    d.searchColumns = {
        QStringLiteral("MUHASEBEKODU"), QStringLiteral("HESAPADI"),        QStringLiteral("ANAHESAPKODU"),
        QStringLiteral("ACIKLAMA"),     QStringLiteral("MUAVINHESAPKODU"), QStringLiteral("GRUPKODU"),
        QStringLiteral("SINIFKODU"),    QStringLiteral("HESAPTIPI"),       QStringLiteral("HESAPCINSI"),
        QStringLiteral("ALTTALIKODU"),  QStringLiteral("HIYERARSIKODU"),   QStringLiteral("OZELKOD1"),
        QStringLiteral("OZELKOD2")};
    d.searchColumn = QStringLiteral("MUHASEBEKODU");
    d.order = QStringLiteral("HESAPPLANI.MUHASEBEKODU");
    // These two settings belong together: the search text itself is turned into capitals while
    // typing, and the comparison then takes it as it stands. Changing one alone changes which rows
    // match.
    d.folding = shell::PickerFolding::AsTyped;
    d.upperCaseTyping = true;
    d.size = {900, 560};
    return d;
}

shell::PickerDefinition voucherPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Fiş Arama");
    d.table = QStringLiteral("GMUHASEBE1");
    d.keyField = QStringLiteral("KAYITNO");
    // Shared by debit and credit so both show two decimals; a zero amount still reads 0.00 because
    // the last digit before the point is mandatory.
    const QString amount = QStringLiteral("#,##0.00");
    d.columns = {
        {QStringLiteral("KAYITNO"), QStringLiteral("K.NO"), {}},
        {QStringLiteral("FISTARIHI"), QStringLiteral("Fiş Tarihi"), {}},
        {QStringLiteral("YEVMIYENO"), QStringLiteral("Yevmiye No"), {}},
        {QStringLiteral("FISNO"), QStringLiteral("Fiş No"), {}},
        {QStringLiteral("HESAPKODU"), QStringLiteral("Hesap Kodu"), {}},
        {QStringLiteral("HESAPACIKLAMASI"), QStringLiteral("Hesap Adı"), {}},
        {QStringLiteral("BORC"), QStringLiteral("Borç"), amount},
        {QStringLiteral("ALACAK"), QStringLiteral("Alacak"), amount},
        {QStringLiteral("FISTURU"), QStringLiteral("Fiş Türü"), {}},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), {}},
        {QStringLiteral("OZELKOD1"), QStringLiteral("Özel Kod 1"), {}},
        {QStringLiteral("KASAKODU"), QStringLiteral("Kasa Kodu"), {}},
        {QStringLiteral("KASAACIKLAMASI"), QStringLiteral("Kasa Açıklaması"), {}},
        {QStringLiteral("OZELKOD2"), QStringLiteral("Özel Kod 2"), {}},
        {QStringLiteral("EVRAKKAYITNO"), QStringLiteral("Evrak K.No"), {}},
        {QStringLiteral("EVRAKTURU"), QStringLiteral("Evrak Türü"), {}},
        {QStringLiteral("KULLANICI"), QStringLiteral("Kullanıcı"), {}},
        {QStringLiteral("DEGISTIRMETARIHI"), QStringLiteral("Değiştirme Tarihi"), {}},
        {QStringLiteral("ANAHESAPKODU"), QStringLiteral("Ana Hesap Kodu"), {}},
        {QStringLiteral("MUAVINHESAPKODU"), QStringLiteral("Muavin Hesap Kodu"), {}},
        {QStringLiteral("GRUPKODU"), QStringLiteral("Grup Kodu"), {}},
        {QStringLiteral("SINIFKODU"), QStringLiteral("Sınıf Kodu"), {}},
        {QStringLiteral("HESAPTIPI"), QStringLiteral("Hesap Tipi"), {}},
        {QStringLiteral("HESAPCINSI"), QStringLiteral("Hesap Cinsi"), {}},
    };
    // FISTARIHI is not searchable, so a caller asking to start on it gets YEVMIYENO.
    d.searchColumns = {QStringLiteral("HESAPKODU"), QStringLiteral("HESAPACIKLAMASI"),
                       QStringLiteral("FISNO"),     QStringLiteral("KAYITNO"),
                       QStringLiteral("BORC"),      QStringLiteral("ALACAK"),
                       QStringLiteral("FISTURU"),   QStringLiteral("YEVMIYENO"),
                       QStringLiteral("OZELKOD1"),  QStringLiteral("ACIKLAMA")};
    d.searchColumn = QStringLiteral("YEVMIYENO");
    // Rows follow the record key although the search starts on the journal number, so lines of one
    // journal number need not stand together.
    d.order = QStringLiteral("GMUHASEBE1.KAYITNO");
    d.folding = shell::PickerFolding::UpperText;
    d.size = {1000, 600};
    return d;
}

shell::PickerDefinition ratePickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Kur Arama");
    d.table = QStringLiteral("KURTAKIBI");
    // This table spells its key with an underscore, unlike KAYITNO in the other two; pickRate must
    // read it back under the same spelling.
    d.keyField = QStringLiteral("KAYIT_NO");
    // Rates are shared by all companies, so no company column may be named here; the other two
    // definitions keep the default.
    d.companyField.clear();
    const QString rate = QStringLiteral("#,##0.0000");
    d.columns = {
        {QStringLiteral("KAYIT_NO"), QStringLiteral("K.NO"), {}},
        {QStringLiteral("TARIH"), QStringLiteral("Tarih"), {}},
        {QStringLiteral("SAAT"), QStringLiteral("Saat"), QStringLiteral("hh:mm")},
        {QStringLiteral("DOVIZ_ACIKLAMASI"), QStringLiteral("ACIKLAMA"), {}},
        {QStringLiteral("DOVIZ_TURU"), QStringLiteral("DOVIZ TURU"), {}},
        {QStringLiteral("ALISTUTARI"), QStringLiteral("ALIŞ"), rate},
        {QStringLiteral("SATISTUTARI"), QStringLiteral("SATIŞ"), rate},
        {QStringLiteral("DOVIZ_BIRIMI"), QStringLiteral("DOVIZ BIRIMI"), {}},
    };
    d.searchColumn = QStringLiteral("DOVIZ_BIRIMI");
    // The second key settles the order within a day: of two rates dated alike with KAYIT_NO 41 and
    // 42, number 42 comes first.
    d.order = QStringLiteral("KURTAKIBI.TARIH desc, KURTAKIBI.KAYIT_NO desc");
    d.folding = shell::PickerFolding::UpperText;
    d.containsOption = false;
    d.size = {900, 480};  // room for both rates beside the rate-kind box
    return d;
}

namespace {

// Takes the definition by value because it may change the starting column and then moves the
// definition into the window.
std::optional<shell::PickedRow> pickRow(shell::Session& session, Messages& messages, QWidget* parent,
                                        shell::PickerDefinition definition, const QString& searchColumn)
{
    // The list holds capitals, so the request is raised first: "hesapadi" matches HESAPADI.
    // toUpper ignores the system locale, which keeps a Turkish setting from turning i into a
    // dotted capital that would match nothing. An empty or unlisted name leaves the definition's
    // own starting column in place.
    if (!searchColumn.isEmpty() && definition.searchColumns.contains(searchColumn.toUpper()))
        definition.searchColumn = searchColumn.toUpper();
    shell::PickerWindow picker(session, messages, std::move(definition), parent);
    return picker.pick();
}

}  // namespace

// Copies the picked row into a new ChartAccount, so the caller gets its data without another read
// of the chart.
std::optional<ChartAccount> pickLedgerAccount(shell::Session& session, Messages& messages, QWidget* parent,
                                              const QString& searchColumn)
{
    const std::optional<shell::PickedRow> row =
        pickRow(session, messages, parent, ledgerAccountPickerDefinition(), searchColumn);
    if (!row) return std::nullopt;
    ChartAccount a;
    a.kayitno = row->integer(QStringLiteral("KAYITNO"));
    a.muhasebekodu = row->text(QStringLiteral("MUHASEBEKODU"));
    a.hesapadi = row->text(QStringLiteral("HESAPADI"));
    a.aciklama = row->text(QStringLiteral("ACIKLAMA"));
    // The index ties the two together: position i in chartAttributeColumns names the column whose
    // text goes into attribute i of the account. Both must keep the same order, or values land in
    // the wrong attribute.
    for (qsizetype i = 0; i < chartAttributeColumns().size(); ++i)
        chartAttribute(a, i) = row->text(chartAttributeColumns().at(i));
    return a;
}

// Hands back only the key, so a caller that needs more of the voucher line has to read it by that
// key.
std::optional<qint64> pickVoucherLine(shell::Session& session, Messages& messages, QWidget* parent,
                                      const QString& searchColumn)
{
    const std::optional<shell::PickedRow> row =
        pickRow(session, messages, parent, voucherPickerDefinition(), searchColumn);
    if (!row) return std::nullopt;
    return row->integer(QStringLiteral("KAYITNO"));
}

std::optional<qint64> pickRate(shell::Session& session, Messages& messages, QWidget* parent)
{
    shell::PickerWindow picker(session, messages, ratePickerDefinition(), parent);
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    // The key is read as a number and cast to a whole one; a fraction, if there were one, would be
    // dropped.
    return static_cast<qint64>(row->number(QStringLiteral("KAYIT_NO")));
}

}  // namespace nor::ledger
