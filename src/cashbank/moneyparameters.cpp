/*
 * Gives the cash and bank windows their switches as values looked up by 1-based position.
 * definitions() lists the rows to seed, load() reads the stored values through
 * shell::WindowParameters, and the named getters turn one position into a typed answer, some with
 * a fallback for empty text. The position is the only link between a seeded row, its stored value
 * and its getter, so definitions(), count(), longPositions() and the getters have to change
 * together. One position can differ in meaning between the windows: 7 is the change period for
 * cash and the ledger switch for bank.
 */
#include "moneyparameters.h"

#include "cashbankwords.h"

namespace nor::cashbank {
namespace {

// The long mail values are seeded in ACIKLAMA with this prompt; the cash
// window's rows 11 to 13 carry one letter more than its row 14 and the bank rows.
const QString kLongPrompt = QStringLiteral("Değeri Acıklamaya Gir");
const QString kShortPrompt = QStringLiteral("Değeri Acıklamaya Gi");

// The prompt field stays empty here; longValue() does the reverse and fills the prompt while
// leaving the default empty.
shell::ParameterDef plainValue(const char* label, const QString& defaultValue = {})
{
    return {QString::fromUtf8(label), defaultValue, {}};
}

shell::ParameterDef longValue(const char* label, const QString& prompt)
{
    return {QString::fromUtf8(label), {}, prompt};
}

}  // namespace

const QString MoneyParameters::kCashKey = QStringLiteral("kasa");
const QString MoneyParameters::kBankKey = QStringLiteral("banka");

// A row's place in the list, counted from 1, is the position the getters ask for, so inserting a
// row in the middle would shift every later switch. A new row belongs at the end, with count()
// raised to match.
QList<shell::ParameterDef> MoneyParameters::definitions(Window window)
{
    const QString e = words::kYes;
    const QString h = words::kNo;
    if (window == Window::Cash) {
        return {
            plainValue("parabirimi", QStringLiteral("TL")),
            plainValue("işlem türü", words::kGelir),
            plainValue("Otomatik Kasa Adi", QStringLiteral("KASA")),
            plainValue("ekran max", QStringLiteral("1")),
            plainValue("evrakno uyarisi", h),
            plainValue("ekran is.tar. Oto getir", h),
            plainValue("Değiştirme Günü", QStringLiteral("365")),
            plainValue("Genel Muhasebe", h),
            plainValue("Otomatik sms gönder", h),
            plainValue("Sms Operatör Adı"),
            longValue("Mailde Görünür İsmi", kLongPrompt),
            longValue("Mail Server", kLongPrompt),
            longValue("Mail adresi", kLongPrompt),
            longValue("Mail şifresi", kShortPrompt),
            plainValue("santiye eklentisi", h),
            plainValue("Kara Liste Kontrolu", h),
            plainValue("İş Programı Uyarı Sistemi", h),
            plainValue("İlk Bugünün Kayıtlarını Getir", h),
            plainValue("Kasada sıralama", QStringLiteral("Kayitno")),
            plainValue("İlk son kayıtları getir", e),
            plainValue("Online izleme Ekranına İşleme", h),
            plainValue("Otomatik Kasa kodu"),
            plainValue("Kasalar Aramayı Getir", h),
        };
    }
    // The tenth bank row has a blank label but still takes up a position, which keeps the mail
    // settings on 11 to 14 as in the cash window.
    return {
        plainValue("Parabirim", QStringLiteral("TL")),
        plainValue("İşlem Türü", words::kGiris),
        plainValue("Ekran max", QStringLiteral("1")),
        plainValue("Acıklama"),
        plainValue("Arama Alanı"),
        plainValue("Evrak No Uyarısı", h),
        plainValue("Genel Muhasebe", h),
        plainValue("Otomatik sms gönder", h),
        plainValue("Sms Operatör Adı"),
        plainValue(""),
        longValue("Mailde Görünür İsmi", kShortPrompt),
        longValue("Mail Server", kShortPrompt),
        longValue("Mail adresi", kShortPrompt),
        longValue("Mail şifresi", kShortPrompt),
        plainValue("santiye eklentisi", h),
        plainValue("Kara Liste Kontrolu", h),
        plainValue("İş Programı Uyarı Sistemi", h),
        plainValue("İlk Bugünün Kayıtlarını Getir", h),
        plainValue("Online İşlem Kaydı Yap", h),
    };
}

// One set serves both windows because the mail settings sit on the same four positions in each.
QSet<int> MoneyParameters::longPositions()
{
    return {11, 12, 13, 14};
}

QString MoneyParameters::windowKey(Window window)
{
    return window == Window::Cash ? kCashKey : kBankKey;
}

// Must equal the length of the list definitions() returns for the window: load() asks for this
// many values, and value() gives an empty text for a higher position.
int MoneyParameters::count(Window window)
{
    return window == Window::Cash ? 23 : 19;
}

MoneyParameters MoneyParameters::load(Database& db, Transaction& tr, Window window)
{
    return {window, shell::WindowParameters(db, tr).load(windowKey(window), count(window), longPositions())};
}

MoneyParameters::MoneyParameters(Window window, QStringList values) : m_window(window), m_values(std::move(values)) {}

// Position n is index n - 1, so the cash sort column, position 19, is read from index 18. The
// check against m_values.size() covers a default-constructed object or a short list, for which the
// getters see an empty text.
QString MoneyParameters::value(int position) const
{
    if (position < 1 || position > count(m_window) || position > m_values.size()) return {};
    return m_values.at(position - 1);
}

QString MoneyParameters::currency() const
{
    const QString v = value(1).trimmed();
    return v.isEmpty() ? QStringLiteral("TL") : v;
}

QString MoneyParameters::movementKind() const
{
    const QString v = value(2).trimmed();
    return v.isEmpty() ? words::kGelir : v;
}

QString MoneyParameters::boxName() const
{
    const QString v = value(3).trimmed();
    return v.isEmpty() ? words::kBoxTl : v;
}

// toInt() fails on empty or non-numeric text and 365 is used; a stored "0" is a valid number and
// stays 0.
int MoneyParameters::changeDays() const
{
    bool ok = false;
    const int days = value(7).trimmed().toInt(&ok);
    return ok ? days : 365;
}

QString MoneyParameters::sortColumn() const
{
    const QString v = value(19).trimmed();
    return v.isEmpty() ? QStringLiteral("kayitno") : v;
}

// Empty counts as yes here, unlike in isYes(), which wants exactly "E". The bank window has no
// position 20, so this is true there.
bool MoneyParameters::descending() const
{
    const QString v = value(20).trimmed();
    return v.isEmpty() || v == words::kYes;
}

// The position depends on the window, because 19 holds the sort column in the cash window.
bool MoneyParameters::onlineMonitor() const
{
    return isYes(m_window == Window::Cash ? 21 : 19);
}

}  // namespace nor::cashbank
