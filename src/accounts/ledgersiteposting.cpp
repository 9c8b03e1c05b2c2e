/*
 * Builds the inputs of a site posting from the ledger row the dataset stands on, field by field,
 * without moving the dataset or writing to it.
 */
#include "ledgersiteposting.h"

#include "dataset.h"

namespace nor::accounts {

contracts::SiteMovementInputs ledgerSiteInputs(const Dataset& row)
{
    const auto text = [&row](const char* field) { return row.asString(QString::fromLatin1(field)); };
    // The key in plain digits, never a double's exponent form.
    const QString key = QString::number(row.asInteger(QStringLiteral("KAYITNO")));
    contracts::SiteMovementInputs in;
    in.santiye_carikod = text("CARIKOD");
    in.santiye_cariunvan = text("CARIUNVAN");
    in.santiye_islemtarihi = row.value(QStringLiteral("ISLEMTARIHI")).toDateTime();
    // A row without a document number is known by its own key.
    in.santiye_evrakno = text("EVRAKNO").trimmed().isEmpty() ? key : text("EVRAKNO");
    in.santiye_vadetarihi = row.value(QStringLiteral("VADETARIHI")).toDateTime();
    in.santiye_islemturu = QStringLiteral("C.Hareket");
    in.santiye_aciklama = text("ACIKLAMA");
    // Debit and credit keep their sides: a ledger row of 100 debit and 0 credit goes over as 100
    // and 0, not mirrored.
    in.santiye_borc = row.asDouble(QStringLiteral("BORC"));
    in.santiye_alacak = row.asDouble(QStringLiteral("ALACAK"));
    in.santiye_ozelkod1 = text("OZELKOD1");
    in.santiye_ozelkod2.clear();
    // The key is passed whatever the document number holds; with the source kind "CH" below it
    // names the ledger row, even when two rows share a number.
    in.santiye_evrakkayitno = key;
    in.santiye_evrakcinsi = QStringLiteral("CH");
    in.santiye_parabirimi = text("PARABIRIMI");
    in.santiye_muhasebekodu = text("MUHASEBEKODU");
    in.santiye_evrakdurumu.clear();
    in.santiye_evrakturu.clear();
    in.santiye_kilit = QStringLiteral("H");
    return in;
}

}  // namespace nor::accounts
