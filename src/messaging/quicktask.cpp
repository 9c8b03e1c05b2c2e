/*
 * Holds one GOREVLER row in memory from the opener's values until it is inserted, at most once.
 * create() fills the row, the setters overwrite single fields of it, and save() writes it.
 * create() belongs before the setters, since it would overwrite a description, importance,
 * document kind or number set earlier.
 */
#include "quicktask.h"

#include "database.h"
#include "logincontext.h"
#include "taskrecords.h"
#include "unitofwork.h"

namespace nor::messaging {

const QString QuickTask::kNoStaff = QStringLiteral("Personeli Seçiniz");
const QString QuickTask::kSaved = QStringLiteral("KAYIT EDİLDİ");

QuickTask::QuickTask(Database& db, const shell::LoginContext& ctx) : m_db(db), m_ctx(ctx) {}

void QuickTask::create(const shell::TaskWindowRequest& s, const QDateTime& now)
{
    // A second call changes nothing, so edits made through the setters are kept.
    if (m_created) return;
    m_created = true;
    auto& r = m_row;
    r.set(QStringLiteral("CARIKOD"), s.gorev_carikod);
    r.set(QStringLiteral("CARIUNVAN"), s.gorev_cariunvan);
    r.set(QStringLiteral("EVRAKKAYITTURU"), s.gorev_evrakturu);
    // The record day is kept at midnight, while ISLEMTARIHI keeps the time: at 14:30 the two
    // differ by fourteen and a half hours.
    r.set(QStringLiteral("KAYITTARIHI"), QDateTime(now.date(), QTime(0, 0)));
    r.set(QStringLiteral("ISLEMTARIHI"), now);
    r.set(QStringLiteral("ISACIKLAMA"), s.gorev_isaciklama);
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("ISIVERENKODU"), m_ctx.kullanicikodu);
    r.set(QStringLiteral("ISIVERENADI"), m_ctx.kullanici);
    // Starts equal to EVRAKKAYITTURU, but setDocumentKind() later changes only that column, not
    // this one.
    r.set(QStringLiteral("ISTURU"), s.gorev_evrakturu);
    r.set(QStringLiteral("ONEMSEVIYESI"), taskvalues::kNormal);
    r.set(QStringLiteral("OZELKOD"), s.gorev_evrakno);
    r.set(QStringLiteral("DURUMU"), taskvalues::kWaiting);
    r.set(QStringLiteral("SONUC"), taskvalues::kNotDone);
    r.set(QStringLiteral("MUSTERITURU"), taskvalues::kExisting);
    r.set(QStringLiteral("MUSTERIADRES"), s.gorev_adres);
    r.set(QStringLiteral("MUSTERITEL1"), s.gorev_tel);
    r.set(QStringLiteral("MUSTERICEPTEL"), s.gorev_ceptel);
    r.set(QStringLiteral("MUSTERIIL"), s.gorev_il);
    r.set(QStringLiteral("YETKILIADI"), s.gorev_yetkili);
    r.set(QStringLiteral("MSUTERIEMAIL"), s.gorev_email);
    r.set(QStringLiteral("MUSTERIILCE"), s.gorev_ilce);
    r.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    r.set(QStringLiteral("DEGISTIRMETARIHI"), now);
    r.set(QStringLiteral("KILIT"), QStringLiteral("H"));
}

void QuickTask::setStaff(const QString& code, const QString& name)
{
    m_row.set(QStringLiteral("PERSONELKODU"), code);
    // save() tests this name, not the code, to decide whether a staff member was chosen. The code
    // is what the reminder board matches with the signed-in user.
    m_row.set(QStringLiteral("PERSONELADI"), name);
}

void QuickTask::setDescription(const QString& text)
{
    m_row.set(QStringLiteral("ISACIKLAMA"), text);
}

void QuickTask::setImportance(const QString& level)
{
    m_row.set(QStringLiteral("ONEMSEVIYESI"), level);
}

void QuickTask::setDocumentKind(const QString& word)
{
    m_row.set(QStringLiteral("EVRAKKAYITTURU"), word);
}

void QuickTask::setDocumentNumber(const QString& number)
{
    m_row.set(QStringLiteral("OZELKOD"), number);
}

QString QuickTask::save()
{
    // An empty answer covers both a stored task and nothing to store; isSaved() tells them apart.
    // A repeated save after success stops here, so no second row is inserted.
    if (!m_created || m_key != 0) return {};
    if (m_row.text(QStringLiteral("PERSONELADI")).trimmed().isEmpty()) return kNoStaff;
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    const qint64 key = m_db.genId(tr, QStringLiteral("AUTOINCGOREVLER"));
    taskRecords().insert(m_db, tr, key, m_row);
    unit.commit();
    // Set only after the commit. If the insert or the commit throws, the key stays 0 and save()
    // can be tried again.
    m_key = key;
    return {};
}

}  // namespace nor::messaging
