/*
 * Builds the description of the contract search and runs it. contractPickerDefinition() fills a
 * plain PickerDefinition with the table, the key, the columns with their formats and the search
 * settings, and opens nothing itself. pickContract() takes a fresh definition on each call,
 * changes its title when a caption is given, hands it to a PickerWindow and reduces the picked row
 * to the key, the customer's code and the customer's name. The two functions share no state.
 * Columns are named by plain strings, so the spelling here has to agree with the names read back
 * from the row.
 */
#include "tfrm_sozlesme_ara.h"

#include "pickerwindow.h"

namespace nor::contracts {

shell::PickerDefinition contractPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Sözleşme Arama");
    d.table = QStringLiteral("SOZLESME");
    d.keyField = QStringLiteral("KAYITNO");
    const QString day = QStringLiteral("dd.MM.yyyy");
    const QString money = QStringLiteral("#,###.00");
    // Each entry is the column, its heading and its display format; {} leaves the format empty.
    d.columns = {{QStringLiteral("SOZLESMENO"), QStringLiteral("Söz. No"), {}},
                 {QStringLiteral("CARIKOD"), QStringLiteral("Müşteri No"), {}},
                 {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri Adı"), {}},
                 {QStringLiteral("ADRES"), QStringLiteral("Adres"), {}},
                 {QStringLiteral("TEL1"), QStringLiteral("Tel 1"), {}},
                 {QStringLiteral("TESISATNO"), QStringLiteral("Tesisat No"), {}},
                 {QStringLiteral("SOZLESMETARIHI"), QStringLiteral("Söz. Tarihi"), day},
                 {QStringLiteral("YAPANUSTA"), QStringLiteral("Usta"), {}},
                 {QStringLiteral("ISEBASLAMATARIHI"), QStringLiteral("İş.Baş.Tarihi"), day},
                 {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), money},
                 {QStringLiteral("BAKIYEDURUMU"), QStringLiteral("B.D"), {}},
                 {QStringLiteral("ROLEVEDURUMU"), QStringLiteral("ROLEVEDURUMU"), {}},
                 {QStringLiteral("PROJECIZILDIMI"), QStringLiteral("PR.C"), {}},
                 {QStringLiteral("SIGORTADURUMU"), QStringLiteral("SIGORTADURUMU"), {}},
                 {QStringLiteral("PROJEVERILDIMI"), QStringLiteral("PR.V"), {}},
                 {QStringLiteral("PROJEONAYI"), QStringLiteral("PR.O"), {}},
                 {QStringLiteral("SOZLESMEDURUMU"), QStringLiteral("SOZ.Y"), {}},
                 {QStringLiteral("KONTROLYAPILDIMI"), QStringLiteral("KONTROLYAPILDIMI"), {}},
                 {QStringLiteral("GAZACRANDTARIHI"), QStringLiteral("Gaz.Rand.Tarihi"), day},
                 {QStringLiteral("GAZVERILDIMI"), QStringLiteral("GAZ.V"), {}}};
    // The further columns the grid shows under their own names.
    const QStringList more =
        QStringLiteral(
            "GAZACMATARIHI DEVREYEALMADURUMU ROLEVETARIHI PRJCIZTARIHI SIGYAPTARIHI PRJVERTARIHI SOZYAPTARIHI "
            "PRJONAYTARIHI KONTROLTARIHI DEVREYEALMATARIHI TOPLAMBEDEL PESINAT SENETLER SENETSAYISI MUHENDISADI "
            "YETKILI USTAKODU HAKEDIS KOLONUSTAKODU KOLONUSTAADI KOLONHAKEDIS SONUC KOMBI CIHAZMARKASI CIHAZSERINO "
            "DVANA SALON OTURMAODASI YATAKODASI COCUKODASI MUTFAK BANYO ANTRE HAVLUPAN TOPLAMRADYOTOR "
            "RADYATORMARKASI RVANA KATKALORIFERI KATKALORIFERISAYISI DAIREICI DAIREICISAYISI KOMBIMONTAJ "
            "KOMBIMONTAJSAYISI RADYATORMONTAJI RADYATORMONTAJISAYISI TADILAT GRUPSAYISI SAYACDURUMU "
            "ALARMCIHAZDURUMU SELONOITVANADURUMU REGULATORDURUMU KOLON DAIREICIAGIZ SUTESISATI ACIKLAMA")
            .split(QLatin1Char(' '));
    // These names serve as column and heading alike, so the format is worked out from the name
    // instead of being listed.
    for (const QString& f : more) {
        // The test looks at the ending: SIGYAPTARIHI gets the day format, while KOMBIMONTAJSAYISI
        // gets none.
        const bool isDay = f.endsWith(QLatin1String("TARIHI"));
        // The ending covers both HAKEDIS and KOLONHAKEDIS; a new money column with another ending
        // has to be named here.
        const bool isMoney =
            f == QLatin1String("TOPLAMBEDEL") || f == QLatin1String("PESINAT") || f.endsWith(QLatin1String("HAKEDIS"));
        d.columns.append({f, f, isDay ? day : isMoney ? money : QString()});
    }
    // Some names are in mixed case, Toplambedel here against TOPLAMBEDEL among the columns, so
    // matching the two lists by name has to ignore case.
    d.searchColumns =
        QStringLiteral(
            "CARIKOD CARIUNVAN YETKILI SOZLESMENO SOZLESMEYAPAN PROJENO BINANO BOLGE TESISATNO MUHENDISADI "
            "PROJESORUMLUSU YAPANUSTA KOLONUSTAADI ADRES TEL1 CEPTEL KOMBI CIHAZSERINO CIHAZMARKASI Radyatormarkasi "
            "Toplamradyotor Rvana Dvana Toplambedel ROLEVEDURUMU PROJECIZILDIMI PROJEVERILDIMI PROJEONAYI "
            "GAZVERILDIMI SIGORTADURUMU SOZLESMEDURUMU KONTROLYAPILDIMI DEVREYEALMADURUMU Sonuc Kayitno SERVISADI")
            .split(QLatin1Char(' '));
    d.searchColumn = QStringLiteral("CARIUNVAN");
    // These are the searched names that have no grid column above. A new search name without a
    // column belongs in both lists.
    d.moreSearchable = QStringLiteral("SOZLESMEYAPAN PROJENO BINANO BOLGE PROJESORUMLUSU CEPTEL SERVISADI KAYITNO")
                           .split(QLatin1Char(' '));
    // The order follows the column the search starts on, written with its table's name.
    d.order = QStringLiteral("SOZLESME.CARIUNVAN");
    // The typed text goes in capitals and meets the stored value as it is.
    d.folding = shell::PickerFolding::AsTyped;
    d.upperCaseTyping = true;
    d.containsOption = true;
    d.size = {1000, 560};
    return d;
}

std::optional<PickedContract> pickContract(shell::Session& session, Messages& messages, QWidget* parent,
                                           const QString& caption)
{
    shell::PickerDefinition d = contractPickerDefinition();
    // d is this call's own copy, so the caption does not carry over to the next search.
    if (!caption.isEmpty()) d.title = caption;
    shell::PickerWindow picker(session, messages, d, parent);
    picker.setObjectName(QStringLiteral("Tfrm_sozlesme_ara"));
    const std::optional<shell::PickedRow> row = picker.pick();
    // Leaving before the row is read lets the caller tell "nothing chosen" from a contract whose
    // fields are empty or 0.
    if (!row) return std::nullopt;
    // The texts lose their outer blanks, so a code stored as "120  " reaches the caller as "120".
    return PickedContract{row->integer(QStringLiteral("KAYITNO")), row->text(QStringLiteral("CARIKOD")).trimmed(),
                          row->text(QStringLiteral("CARIUNVAN")).trimmed()};
}

}  // namespace nor::contracts
