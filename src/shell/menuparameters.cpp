/*
 * Holds the main menu's settings as two parallel lists, values and descriptions, addressed by a
 * position from 1 to 35. load fills both from the database, and the accessors turn single
 * positions into decisions such as which sector button to show or which address to open. Several
 * positions use the value as a switch and the description as its text. defaults supplies the
 * starting rows and does not touch an instance.
 */
#include "menuparameters.h"

#include "frameparameters.h"
#include "query.h"

#include <QHash>

namespace nor::shell {
namespace {

const QString kWindowKey = QStringLiteral("menu");

}  // namespace

// Both lists get their full length here, because value, description and set check only the
// position before they index.
MenuParameters::MenuParameters()
{
    for (int i = 0; i < kCount; ++i) {
        m_values << QString();
        m_descriptions << QString();
    }
}

// Reads the same rows twice, once for the values and once, with all positions in the set, for the
// descriptions.
MenuParameters MenuParameters::load(Database& db, Transaction& tr)
{
    MenuParameters p;
    WindowParameters reader(db, tr);
    QSet<int> all;
    for (int n = 1; n <= kCount; ++n) all.insert(n);
    p.m_values = reader.load(kWindowKey, kCount);
    p.m_descriptions = reader.load(kWindowKey, kCount, all);
    // Counted separately, because a missing row and an empty one look the same in the lists. The
    // count is of the rows in the table, not of filled positions.
    p.m_rows =
        Query::scalar(db, tr,
                      QStringLiteral("select count(*) from FORMPAREMETRELERI where FORMADI = :f and SIRKETKODU = "
                                     "'SISTEM'"),
                      {{QStringLiteral("f"), kWindowKey}})
            .toInt();
    // Positions are 1-based and the list is 0-based, so position 31 is stored at index 30.
    for (int n : {31, 33, 34})
        if (p.value(n).isEmpty()) p.m_values[n - 1] = QStringLiteral("H");
    return p;
}

QString MenuParameters::value(int n) const
{
    return n >= 1 && n <= kCount ? m_values[n - 1] : QString();
}

QString MenuParameters::description(int n) const
{
    return n >= 1 && n <= kCount ? m_descriptions[n - 1] : QString();
}

// A position outside 1 to 35 is ignored. Leaving out the description clears the old one, as its
// default is empty.
void MenuParameters::set(int n, const QString& value, const QString& description)
{
    if (n < 1 || n > kCount) return;
    m_values[n - 1] = value;
    m_descriptions[n - 1] = description;
}

// Surrounding blanks are ignored but case is not: " H " means none, while "h" counts as a real
// text.
bool MenuParameters::meansNone(const QString& text)
{
    static const QStringList none = {
        QString(),           QStringLiteral("1"), QStringLiteral("0"),
        QStringLiteral("E"), QStringLiteral("H"), QStringLiteral("Üst menu sıralaması. Göstermemek için 0 Yap")};
    return none.contains(text.trimmed());
}

QString MenuParameters::startModule() const
{
    const QString key = value(7);
    return meansNone(key) ? QString() : key;
}

// Needs two things: value 19 must be exactly "E", and description 19 must name a sector in the
// table. An unknown name gives an empty text, the same as a switched-off position.
QString MenuParameters::sectorButton() const
{
    if (value(19) != QLatin1String("E")) return {};
    // Keys are matched exactly, with their Turkish letters and lower case. Both transport sectors
    // share one button; transportCommand tells them apart.
    static const QHash<QString, QString> buttons = {
        {QStringLiteral("arackiralama"), QStringLiteral("btn_arackiralama")},
        {QStringLiteral("matbaa"), QStringLiteral("btn_matbaa")},
        {QStringLiteral("nakliye"), QStringLiteral("btn_nakliye")},
        {QStringLiteral("nakliyeint"), QStringLiteral("btn_nakliye")},
        {QStringLiteral("tercüme"), QStringLiteral("btn_tercume")},
        {QStringLiteral("üretim"), QStringLiteral("btn_uretim")},
        {QStringLiteral("otel"), QStringLiteral("btn_otel")},
        {QStringLiteral("şantiye"), QStringLiteral("btn_santiye")},
        {QStringLiteral("emlak"), QStringLiteral("btn_emlak")},
        {QStringLiteral("muhasebe"), QStringLiteral("btn_muhasebe")},
        {QStringLiteral("gumruk"), QStringLiteral("btn_gumruk")},
        {QStringLiteral("hava"), QStringLiteral("btn_hava")},
        {QStringLiteral("ambalaj"), QStringLiteral("btn_ambalaj")},
    };
    return buttons.value(description(19).trimmed());
}

// Reads only the description and not the switch in value 19, so a command can come back even when
// sectorButton is empty.
QString MenuParameters::transportCommand() const
{
    const QString d = description(19).trimmed();
    if (d == QLatin1String("nakliye")) return QStringLiteral("[Sektörel]/Nakliye/Nakliye");
    if (d == QLatin1String("nakliyeint")) return QStringLiteral("[Sektörel]/Nakliye/Uluslararası Nakliye");
    return {};
}

// Returns the trimmed text, unlike startModule and welcomeMessage, which trim only for the test
// and return the text as stored.
QString MenuParameters::startAddress() const
{
    const QString a = description(22).trimmed();
    return meansNone(a) ? QString() : a;
}

// The switch alone is not enough: "E" with a blank description gives false, so a caller that gets
// true has some text to use as the path.
bool MenuParameters::loadBackground() const
{
    return value(23) == QLatin1String("E") && !description(23).trimmed().isEmpty();
}

QString MenuParameters::welcomeMessage() const
{
    const QString m = description(29);
    return meansNone(m) ? QString() : m;
}

// Builds the rows by pairing labels and values by index, so labels must hold exactly kCount
// entries in position order; leaving one out would shift the later labels and make the last index
// run past the end.
QList<ParameterDef> MenuParameters::defaults()
{
    // Positions the defaults write without a label keep an empty one.
    const QStringList labels = {QStringLiteral("Mailde Görünür İsmi"),
                                QStringLiteral("Mail Server"),
                                QStringLiteral("Mail adresi"),
                                QStringLiteral("Mail şifresi"),
                                QStringLiteral("Ekran max"),
                                QStringLiteral("Otomatik Yedekleme"),
                                QStringLiteral("Otomatik Acılacak Modül"),
                                QStringLiteral("Kurları Otomatik Al"),
                                QStringLiteral("Versiyon No"),
                                QStringLiteral("Ana Makine IP"),
                                QStringLiteral("Sms Firması"),
                                QStringLiteral("Kullanıcı Adı"),
                                QStringLiteral("Kullanıcı Şifresi"),
                                QStringLiteral("Client Kodu"),
                                QStringLiteral("Hatırlatma Web Acma"),
                                QStringLiteral("Uyari sistemi"),
                                QStringLiteral("Menu Resmini Kaldır"),
                                QStringLiteral("Sözleşme butonunu göster"),
                                QStringLiteral("Sektörel modül göster E/H"),
                                QString(),
                                QString(),
                                QStringLiteral("Otomatik Url"),
                                QStringLiteral("Arkaplan Resmi Yolu"),
                                QString(),
                                QString(),
                                QString(),
                                QString(),
                                QString(),
                                QStringLiteral("Karşılama Mesajı"),
                                QStringLiteral("Şantiye butonu göster"),
                                QStringLiteral("Modulleri Kapaılı Olarak Ac"),
                                QString(),
                                QStringLiteral("Online izleme Ekranına İşleme"),
                                QStringLiteral("Faklı Dilde Çalış"),
                                QStringLiteral("Bilgilendirme Kapat")};
    QStringList values(kCount);
    // These indexes are 0-based: values[4] is position 5, and its "1" makes maximise() true on a
    // new database. Likewise values[5] is position 6, where "H" leaves backupOnExit() false.
    values[4] = QStringLiteral("1");
    values[5] = QStringLiteral("H");
    values[7] = QStringLiteral("E");
    values[8] = QStringLiteral("05.08");
    values[15] = QStringLiteral("E");
    values[16] = QStringLiteral("H");
    values[17] = QStringLiteral("0");
    // This loop lists 1-based positions instead, hence the n - 1. Positions not set here or above
    // start with an empty value.
    for (int n : {19, 30, 31, 32, 33, 34, 35}) values[n - 1] = QStringLiteral("H");
    QList<ParameterDef> defs;
    for (int i = 0; i < kCount; ++i) defs.append({labels[i], values[i], {}});
    return defs;
}

}  // namespace nor::shell
