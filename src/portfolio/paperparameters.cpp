/*
 * Describes the numbered settings of the cheque and note windows and reads them back. A setting's
 * position is its place in the list from definitions(), counted from 1, and the constructor takes
 * the stored values in that same order. The accessors fetch their text through value(), so their
 * fixed numbers hold only while they match the list. Where the two paper types keep a switch at
 * different positions, the accessor picks the number by m_type.
 */
#include "paperparameters.h"

#include "portfoliowords.h"

namespace nor::portfolio {
namespace {

// The mail settings are typed into ACIKLAMA; no password is seeded.
const QString kPrompt = QStringLiteral("Değeri Acıklama Gir");

shell::ParameterDef plain(const char* label, const QString& value = {})
{
    return {QString::fromUtf8(label), value, {}};
}

// Leaves the value empty and hands over a prompt instead. Passing {} as the prompt, as the
// password row does, leaves both blank.
shell::ParameterDef mail(const char* label, const QString& prompt = kPrompt)
{
    return {QString::fromUtf8(label), {}, prompt};
}

}  // namespace

QString PaperParameters::windowKey(PaperType type)
{
    return type == PaperType::Cheque ? QStringLiteral("cek") : QStringLiteral("senet");
}

// The order is a contract: a row inserted before "Genel Muhasebe" in the cheque list would move
// that switch from 7 to 8 while ledgerVoucherPosition() still reads 7. Change the accessors and
// longPositions() together with the list.
QList<shell::ParameterDef> PaperParameters::definitions(PaperType type)
{
    if (type == PaperType::Cheque)
        return {plain("Parabirim", QStringLiteral("TL")),
                plain("Cek Türü", words::kMusteri),
                plain("Ekran max", QStringLiteral("1")),
                plain("Acıklama"),
                plain("Ek parametre"),
                plain("Arama Alanı"),
                plain("Genel Muhasebe", words::kNo),
                plain("Otomatik sms gönder", words::kNo),
                plain("Sms Operatör Adı"),
                mail("Mailde Görünür İsmi"),
                mail("Mail Server"),
                mail("Mail adresi"),
                mail("Mail şifresi", {}),
                plain("santiye eklentisi", words::kNo),
                plain("Kara Liste Kontrolu", words::kNo),
                plain("İş Programı Uyarı Sistemi", words::kNo),
                plain("İlk Bugünün Kayıtlarını Getir", words::kNo),
                plain("İndex adı", QStringLiteral("kayitno")),
                plain("Müşteri Çeki Muh.Kodu"),
                plain("Firma Çeki Muh.Kodu"),
                plain("İlk son kayıtları getir", words::kYes),
                plain("Özelkod2 Özel Acıklama Gir", words::kNo),
                plain("Özelkod2 İçin Alan1"),
                plain("Özelkod2 İçin Alan2"),
                plain("Özelkod2 İçin Alan3")};
    // Notes have extra rows near the top, so later switches sit further down: the black-list
    // switch is 19 here and 15 for cheques.
    return {plain("parabirim", QStringLiteral("TL")),
            plain("senet türü", words::kMusteri),
            plain("senet adeti", QStringLiteral("1")),
            plain("senet adet ayıracı", QStringLiteral("-")),
            plain("ekran max", QStringLiteral("1")),
            plain("acıklama"),
            plain("otomatik seri senet oluştur", QStringLiteral("0")),
            plain("tahsildar"),
            plain("Arama Alanı"),
            plain("Kasa Acık.Borclu Atma", words::kNo),
            plain("Genel Muhasebe", words::kNo),
            plain("Otomatik sms gönder", words::kNo),
            plain("Sms Operatör Adı"),
            mail("Mailde Görünür İsmi"),
            mail("Mail Server"),
            mail("Mail adresi"),
            mail("Mail şifresi", {}),
            plain("santiye eklentisi", words::kNo),
            plain("Kara Liste Kontrolu", words::kNo),
            plain("İş Programı Uyarı Sistemi", words::kNo),
            plain("İlk Bugünün Kayıtlarını Getir", words::kNo),
            plain("İndex adi", QStringLiteral("kayitno")),
            plain("Müşteri Senedi Muh.Kodu"),
            plain("Firma Seendi Muh.Kodu"),
            plain("İlk son kayıtları getir", words::kYes),
            plain("Özelkod2 Özel Acıklama Gir", words::kNo),
            plain("Özelkod2 İçin Alan1"),
            plain("Özelkod2 İçin Alan2"),
            plain("Özelkod2 İçin Alan3")};
}

// These numbers must cover exactly the mail() rows of definitions(): four from 10 for cheques,
// four from 14 for notes.
QSet<int> PaperParameters::longPositions(PaperType type)
{
    return type == PaperType::Cheque ? QSet<int>{10, 11, 12, 13} : QSet<int>{14, 15, 16, 17};
}

PaperParameters::PaperParameters(PaperType type, QStringList values) : m_type(type), m_values(std::move(values)) {}

QString PaperParameters::value(int position) const
{
    // Positions start at 1 and the list at 0. Position 0, or one past a short list, gives an empty
    // string, which the callers read as "off" or replace by their default.
    return position >= 1 && position <= m_values.size() ? m_values.at(position - 1).trimmed() : QString();
}

QString PaperParameters::currency() const
{
    return value(1).isEmpty() ? QStringLiteral("TL") : value(1);
}

QString PaperParameters::kind() const
{
    return value(2).isEmpty() ? words::kMusteri : value(2);
}

bool PaperParameters::blackList() const
{
    return value(m_type == PaperType::Cheque ? 15 : 19) == words::kYes;
}

bool PaperParameters::todayOnly() const
{
    return value(m_type == PaperType::Cheque ? 17 : 21) == words::kYes;
}

bool PaperParameters::ledgerVoucher() const
{
    return value(ledgerVoucherPosition()) == words::kYes;
}

QString PaperParameters::separator() const
{
    // The seeded value is "-"; "/" applies only when the stored value is blank or missing.
    return value(4).isEmpty() ? QStringLiteral("/") : value(4);
}

QString PaperParameters::setSize() const
{
    // Meaningful for notes only, since position 3 of a cheque is "Ekran max".
    return value(3).isEmpty() ? QStringLiteral("1") : value(3);
}

}  // namespace nor::portfolio
