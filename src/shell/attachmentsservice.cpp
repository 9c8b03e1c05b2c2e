/*
 * Keeps the document references of a record in the DOKUMANLAR table: lists them, fills new rows,
 * sets a row's path and account, and opens the file. m_target describes the owning record, so it
 * must be set before openRecord filters by it or newRecord copies from it. listAccount and
 * listKind instead take their value from the current row of the list already open.
 */
#include "attachmentsservice.h"

#include "dataset.h"
#include "messages.h"
#include "sqltext.h"
#include "urlopener.h"

#include <QDateTime>
#include <QFileInfo>

namespace nor::shell {

// Values of SONUC: a new row starts as kNotAdded and turns to kAdded once setLocation has stored a
// path.
const QString AttachmentsService::kAdded = QStringLiteral("EKLENDİ");
const QString AttachmentsService::kNotAdded = QStringLiteral("EKLENMEDİ");

// The opener is kept as a callable; the lambda needs the qualified name because the member
// openDocument hides the free function.
AttachmentsService::AttachmentsService(Session& session, Messages& messages)
    : NotesAttachmentsList(session, messages, QStringLiteral("DOKUMANLAR"), QStringLiteral("AUTOINCDOKUMANLAR")),
      openDocument([](const QString& path) { return nor::shell::openDocument(path); })
{}

// The number is matched together with the kind, so a record of another kind with the same number
// does not bring in its documents.
bool AttachmentsService::openRecord()
{
    return openWhere(QStringLiteral(" and SIRKETKODU = :sirket and EVRAKKAYITNO = :anahtar and EVRAKTURU = :tur"),
                     {{QStringLiteral("sirket"), sqlValue(session().ctx.aktifsirketkodu)},
                      {QStringLiteral("anahtar"), static_cast<double>(m_target.evrakkayitno)},
                      {QStringLiteral("tur"), sqlValue(m_target.evrakturu)}});
}

bool AttachmentsService::listAll()
{
    return openWhere(QStringLiteral(" and SIRKETKODU = :sirket"),
                     {{QStringLiteral("sirket"), sqlValue(session().ctx.aktifsirketkodu)}});
}

// Without a current row there is no account to filter by, so it returns false and leaves the list
// as it is.
bool AttachmentsService::listAccount()
{
    Dataset& d = dataset();
    if (!d.isOpen() || d.currentRow() < 0) return false;
    return openWhere(QStringLiteral(" and SIRKETKODU = :sirket and CARIKOD = :cari"),
                     {{QStringLiteral("sirket"), sqlValue(session().ctx.aktifsirketkodu)},
                      {QStringLiteral("cari"), sqlValue(d.asString(QStringLiteral("CARIKOD")))}});
}

bool AttachmentsService::listKind()
{
    Dataset& d = dataset();
    if (!d.isOpen() || d.currentRow() < 0) return false;
    return openWhere(QStringLiteral(" and SIRKETKODU = :sirket and EVRAKTURU = :tur"),
                     {{QStringLiteral("sirket"), sqlValue(session().ctx.aktifsirketkodu)},
                      {QStringLiteral("tur"), sqlValue(d.asString(QStringLiteral("EVRAKTURU")))}});
}

// KAYITTARIHI holds the day alone, with its time at midnight.
void AttachmentsService::newRecord(Dataset& d)
{
    d.setValue(QStringLiteral("EVRAKKAYITNO"), static_cast<double>(m_target.evrakkayitno));
    d.setValue(QStringLiteral("EVRAKTURU"), sqlValue(fitted(QStringLiteral("EVRAKTURU"), m_target.evrakturu)));
    d.setValue(QStringLiteral("SIRKETKODU"), sqlValue(session().ctx.aktifsirketkodu));
    d.setValue(QStringLiteral("KAYITTARIHI"), QDateTime(QDate::currentDate(), QTime(0, 0)));
    d.setValue(QStringLiteral("KULLANICI"), sqlValue(fitted(QStringLiteral("KULLANICI"), session().ctx.kullanici)));
    d.setValue(QStringLiteral("CARIKOD"), sqlValue(fitted(QStringLiteral("CARIKOD"), m_target.carikod)));
    d.setValue(QStringLiteral("CARIUNVAN"), sqlValue(fitted(QStringLiteral("CARIUNVAN"), m_target.cariunvan)));
    d.setValue(QStringLiteral("ACIKLAMA2"), sqlValue(fitted(QStringLiteral("ACIKLAMA2"), m_target.aciklama)));
    d.setValue(QStringLiteral("KILIT"), QStringLiteral("H"));
    d.setValue(QStringLiteral("SONUC"), kNotAdded);
}

// SONUC changes only after KONUM has been accepted, so a refused or empty path leaves the status
// as it was.
bool AttachmentsService::setLocation(const QString& path)
{
    if (path.isEmpty() || !setText(QStringLiteral("KONUM"), path)) return false;
    dataset().setValue(QStringLiteral("SONUC"), kAdded);
    return true;
}

// The title goes first: if it is refused, neither the code nor m_target changes. Updating m_target
// lets later new rows carry the same account.
bool AttachmentsService::writeAccount(const QString& code, const QString& title)
{
    if (!setText(QStringLiteral("CARIUNVAN"), title)) return false;
    setText(QStringLiteral("CARIKOD"), code);
    m_target.carikod = code;
    m_target.cariunvan = title;
    return true;
}

// A blank path returns NoPath without a message, while the other failures warn. Existence is
// tested before the file's kind, so a program that is not there gives Missing, not Refused.
AttachmentsService::OpenResult AttachmentsService::openPath(const QString& path)
{
    const QString p = path.trimmed();
    if (p.isEmpty()) return OpenResult::NoPath;
    const QFileInfo info(p);
    if (!info.exists()) {
        messages().warning(QStringLiteral("Dosya bulunamadı: ") + p);
        return OpenResult::Missing;
    }
    // A reference may name anything; only documents are opened, programs
    // and scripts never run from here.
    if (!isSafeDocument(p)) {
        messages().warning(QStringLiteral("Bu dosya bir program olduğu için açılmaz: ") + p);
        return OpenResult::Refused;
    }
    // An empty opener counts as a failure to open and is never called.
    if (!openDocument || !openDocument(p)) {
        messages().warning(QStringLiteral("Dosya açılamadı: ") + p);
        return OpenResult::Failed;
    }
    return OpenResult::Opened;
}

}  // namespace nor::shell
