/*
 * Supplies the settings of one window by position: a table of parameter names, default texts and
 * hints, and a reader that turns stored texts into typed fields. The table's order is the
 * numbering. Position n is entry n - 1 of both the table and the value list, so a row inserted in
 * the middle would shift every later setting onto the wrong field. The reader takes its defaults
 * from the same table, so a changed default text there also changes what a blank value means.
 */
#include "ledgerwindowparameters.h"

namespace nor::accounts {

const QString LedgerWindowSettings::kWindowKey = QStringLiteral("cari hareket");

const QList<shell::ParameterDef>& LedgerWindowSettings::definitions()
{
    static const QString mailHint = QStringLiteral("Değeri Acıklamaya Gi");
    static const QList<shell::ParameterDef> defs = {
        {QStringLiteral("Özel Kod1 Adı"), QStringLiteral("Özel Kod 1"), {}},
        {QStringLiteral("Özel Kod2 Adı"), QStringLiteral("Özel Kod 2"), {}},
        {QStringLiteral("Ö.Kodlar İşlemi"), QStringLiteral("YOK"), QStringLiteral("ÇARP-BÖL-TOPLA-ÇIKAR-YOK")},
        {QStringLiteral("Para Birimi"), QStringLiteral("TL"), {}},
        {QStringLiteral("Satır Bakiyesi İşle"), QStringLiteral("H"), {}},
        {QStringLiteral("Mailde Görünür İsmi"), {}, mailHint},
        {QStringLiteral("Mail Server"), {}, mailHint},
        {QStringLiteral("Mail adresi"), {}, mailHint},
        {QStringLiteral("Mail şifresi"), {}, mailHint},
        {QStringLiteral("İş Programı uyarı sistemi"), QStringLiteral("H"), {}},
        {QStringLiteral("Hata Kontrolu"), QStringLiteral("E"), {}},
        {QStringLiteral("Ekrani Max Ac"), QStringLiteral("E"), {}},
        {QStringLiteral("Evrak No Zorunlumu"), QStringLiteral("H"), {}},
        {QStringLiteral("Senet Hatası Bul"), QStringLiteral("E"), {}},
        {QStringLiteral("Çek Hatası Bul"), QStringLiteral("E"), {}},
        {QStringLiteral("Kasa Hatası Bul"), QStringLiteral("E"), {}},
        {QStringLiteral("Banka Hatası Bul"), QStringLiteral("E"), {}},
        {QStringLiteral("Fatura Hatası Bul"), QStringLiteral("E"), {}},
        {QStringLiteral("Satır bakiye max kayit"), QStringLiteral("10000"),
         QStringLiteral("CH Adeti değerin altında ise satır bakiye çalıştır")},
        {QStringLiteral("Hataları Adetten Bul"), QStringLiteral("H"), {}},
    };
    return defs;
}

// Counted from 1 like the positions in fromValues, not from 0 like the list entries; these are the
// four rows that carry mailHint.
QSet<int> LedgerWindowSettings::longPositions()
{
    return {6, 7, 8, 9};
}

LedgerWindowSettings LedgerWindowSettings::fromValues(const QStringList& values)
{
    const QList<shell::ParameterDef>& defs = definitions();
    // A value that is missing, empty or only blanks falls back to the table's default. With three
    // values given, position 4 lies past the end and yields "TL".
    const auto value = [&](int position) {
        const QString v = position <= values.size() ? values[position - 1].trimmed() : QString();
        return v.isEmpty() ? defs[position - 1].defaultValue : v;
    };
    // Only an exact capital "E" switches a setting on; "e" or "Evet" counts as off.
    const auto isE = [&](int position) { return value(position) == QLatin1String("E"); };
    LedgerWindowSettings s;
    s.ozelKod1Caption = value(1);
    s.ozelKod2Caption = value(2);
    s.ozelKodIslemi = value(3);
    s.paraBirimi = value(4);
    s.satirBakiyesiIsle = isE(5);
    s.mailGorunurIsim = value(6);
    s.mailServer = value(7);
    s.mailAdresi = value(8);
    s.isProgramiUyarisi = isE(10);
    s.hataKontrolu = isE(11);
    s.ekraniMaxAc = isE(12);
    s.evrakNoZorunlu = isE(13);
    s.senetHatasi = isE(14);
    s.cekHatasi = isE(15);
    s.kasaHatasi = isE(16);
    s.bankaHatasi = isE(17);
    s.faturaHatasi = isE(18);
    bool ok = false;
    const int limit = value(19).toInt(&ok);
    // Covers text that is not a whole number: "abc" gives 10000, while a blank has already become
    // the table's "10000".
    s.satirBakiyeMaxKayit = ok ? limit : 10000;
    s.hatalariAdettenBul = isE(20);
    return s;
}

}  // namespace nor::accounts
