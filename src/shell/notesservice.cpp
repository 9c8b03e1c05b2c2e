/*
 * Builds the filters that pick which ACIKLAMALAR rows are listed and fills, copies and edits the
 * current note. The list methods hand openWhere() an SQL condition with bound values. Most limit
 * by the session's company, while templates are shared across companies. The stored target links
 * the parts: openRecord() and listAccount() filter by it, and newRecord() copies it into each new
 * row. It must therefore be set before either is called; openTemplates() sets it itself.
 */
#include "notesservice.h"

#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"
#include "sqltext.h"

namespace nor::shell {

const QString NotesService::kNoAccount = QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz");

// OnlineMonitor::record() inserts into the same table and draws its keys from the same generator,
// so a change of either name has to be made in both places.
NotesService::NotesService(Session& session, Messages& messages)
    : NotesAttachmentsList(session, messages, QStringLiteral("ACIKLAMALAR"), QStringLiteral("AUTOINCACIKLAMALAR"))
{}

NotesTarget NotesService::general()
{
    // The account fields stay empty, so listAccount() returns false while this target is set.
    return {kGeneralKey, QStringLiteral("Genel"), {}, {}};
}

// A word outside the three known ones becomes its own title.
QString NotesService::templateTitle(const QString& word)
{
    if (word == QLatin1String("EMAIL")) return QStringLiteral("EMAIL ŞABLONLARI");
    if (word == QLatin1String("SMS")) return QStringLiteral("SMS ŞABLONLARI");
    if (word == QLatin1String("SQLLER")) return QStringLiteral("SQL ARŞIVI");
    return word;
}

bool NotesService::openRecord()
{
    return openWhere(QStringLiteral(" and SIRKETKODU = :sirket and EVRAKKAYITNO = :anahtar and EVRAKTURU = :tur"),
                     {{QStringLiteral("sirket"), sqlValue(session().ctx.aktifsirketkodu)},
                      {QStringLiteral("anahtar"), static_cast<double>(m_target.evrakkayitno)},
                      {QStringLiteral("tur"), sqlValue(m_target.evrakturu)}});
}

// There is no company condition here, unlike the other lists. The target is replaced before the
// list opens, so notes added afterwards carry key 0 and the word as both kind and account code:
// "SMS" gives EVRAKTURU and CARIKODU "SMS".
bool NotesService::openTemplates(const QString& word)
{
    m_target = {0, word, word, templateTitle(word)};
    return openWhere(QStringLiteral(" and EVRAKTURU = :tur"), {{QStringLiteral("tur"), sqlValue(word)}});
}

bool NotesService::listAll()
{
    return openWhere(QStringLiteral(" and SIRKETKODU = :sirket"),
                     {{QStringLiteral("sirket"), sqlValue(session().ctx.aktifsirketkodu)}});
}

bool NotesService::listAccount()
{
    if (m_target.carikod.isEmpty()) return false;
    return openWhere(QStringLiteral(" and SIRKETKODU = :sirket and CARIKODU = :cari"),
                     {{QStringLiteral("sirket"), sqlValue(session().ctx.aktifsirketkodu)},
                      {QStringLiteral("cari"), sqlValue(m_target.carikod)}});
}

// Works from the given account and leaves the target alone. A note without a TARIH2 is not listed,
// since a comparison with null is not true in SQL.
bool NotesService::openDueReminders(const QString& accountCode, const QDateTime& now)
{
    return openWhere(QStringLiteral(" and SIRKETKODU = :sirket and TARIH2 <= :simdi and CARIKODU = :cari and "
                                    "UYARSINMI = :evet"),
                     {{QStringLiteral("sirket"), sqlValue(session().ctx.aktifsirketkodu)},
                      {QStringLiteral("simdi"), now},
                      {QStringLiteral("cari"), sqlValue(accountCode)},
                      {QStringLiteral("evet"), QStringLiteral("EVET")}},
                     QStringLiteral(" order by TARIH2"));
}

void NotesService::newRecord(Dataset& d)
{
    // The day columns get midnight, while SAAT keeps the clock time cut to the minute: 14:37:52 is
    // stored as 14:37:00.
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    const QDateTime now = QDateTime::currentDateTime();
    d.setValue(QStringLiteral("EVRAKKAYITNO"), static_cast<double>(m_target.evrakkayitno));
    d.setValue(QStringLiteral("EVRAKTURU"), sqlValue(fitted(QStringLiteral("EVRAKTURU"), m_target.evrakturu)));
    d.setValue(QStringLiteral("KULLANICI"), sqlValue(fitted(QStringLiteral("KULLANICI"), session().ctx.adsoyad)));
    d.setValue(QStringLiteral("SIRKETKODU"), sqlValue(session().ctx.aktifsirketkodu));
    d.setValue(QStringLiteral("CARIKODU"), sqlValue(fitted(QStringLiteral("CARIKODU"), m_target.carikod)));
    d.setValue(QStringLiteral("CARIUNVAN"), sqlValue(fitted(QStringLiteral("CARIUNVAN"), m_target.cariunvan)));
    d.setValue(QStringLiteral("TARIH1"), today);
    d.setValue(QStringLiteral("DEGISTIRMETARIHI"), today);
    // This is the exact word openDueReminders() compares with. The method sets no TARIH2, the date
    // that filter also tests.
    d.setValue(QStringLiteral("UYARSINMI"), QStringLiteral("EVET"));
    d.setValue(QStringLiteral("SAAT"), QDateTime(now.date(), QTime(now.time().hour(), now.time().minute())));
    d.setValue(QStringLiteral("SONUC"), QStringLiteral("YAPILMADI"));
}

// Works only from a row in browse state, so a half-typed note is not copied. If the save is
// refused, the new row is cancelled and false is returned.
bool NotesService::copyCurrent()
{
    Dataset& d = dataset();
    if (!d.isOpen() || d.rowCount() == 0 || d.state() != Dataset::State::Browse) return false;
    // The values are gathered before yeni(), because afterwards the dataset's current row is the
    // new one. KAYITNO is left out so that the copy does not take over the original's key.
    QList<std::pair<QString, QVariant>> values;
    for (int c = 0; c < d.fieldCount(); ++c) {
        const QString name = d.fieldInfo(c).name;
        if (name != QLatin1String("KAYITNO")) values.append({name, d.value(name)});
    }
    if (!yeni()) return false;
    // Runs after the new row's defaults are set, so the original's dates, user and result replace
    // them.
    for (const auto& [name, value] : values) d.setValue(name, value);
    if (kaydet()) return true;
    iptal();
    return false;
}

bool NotesService::writeAccount(const PickedAccount& a)
{
    if (!beginEdit()) return false;
    setText(QStringLiteral("CARIUNVAN"), a.firmaAdi);
    setText(QStringLiteral("CARIKODU"), a.carikod);
    setText(QStringLiteral("NOTUYAZAN"), a.ilgili);
    setText(QStringLiteral("YETKILIADI"), a.yetkili1);
    setText(QStringLiteral("TEL1"), a.tel1);
    setText(QStringLiteral("CEPTEL"), a.cepTel);
    return true;
}

// Separators are written even when a part is empty, so a missing district leaves two spaces in a
// row. The tax part follows the mail address directly, as in "- office number- delivery address".
QString NotesService::accountText(const PickedAccount& a, bool withTax)
{
    // The two places after the address carry how to reach the account:
    // its phone and its mail address.
    QString text = a.firmaAdi + QLatin1Char(' ') + a.ilgili + QLatin1Char('-') + a.adres + QLatin1Char(' ') + a.ilce +
                   QLatin1Char(' ') + a.il + QLatin1Char(' ') + a.ulke + QLatin1Char('-') + a.tel1 + QLatin1Char(' ') +
                   a.eMail;
    if (withTax)
        text += QStringLiteral("- ") + a.vDairesi + QLatin1Char(' ') + a.vNo + QStringLiteral("- ") + a.sevkAdresi;
    return text;
}

bool NotesService::writeAccountText(const PickedAccount& a, bool longText)
{
    // One flag picks both the column and the content, so the tax details go only into ACIKLAMA2.
    return setText(longText ? QStringLiteral("ACIKLAMA2") : QStringLiteral("ACIKLAMA1"), accountText(a, longText));
}

bool NotesService::mayShowAccountSummary()
{
    Dataset& d = dataset();
    // The order matters: the account code is read only once the list is known to be open on a row.
    // A closed list, no current row and an empty code all lead to the same warning.
    if (d.isOpen() && d.currentRow() >= 0 && !d.asString(QStringLiteral("CARIKODU")).isEmpty()) return true;
    messages().warning(kNoAccount);
    return false;
}

}  // namespace nor::shell
