/*
 * Writes one set of typed values into many contracts at once. The table in fields() drives
 * everything: check() and apply() both walk it, using each column name as the key under which the
 * typed text is looked up and its kind to choose the parser. apply() runs check() first, builds a
 * single record from the filled boxes, then reuses that record for each key inside one unit of
 * work. The update itself goes through the column definitions of ContractBook, limited to the
 * current company.
 */
#include "contractbulkedit.h"

#include "contractbook.h"
#include "database.h"
#include "displayformat.h"
#include "transaction.h"
#include "typeddate.h"
#include "unitofwork.h"

#include <QDateTime>

namespace nor::contracts {

const QString ContractBulkEdit::kQuestion = QStringLiteral("Proje Bilgilerini Değiştirmek İstiyormusunuz ? ");
const QString ContractBulkEdit::kDone = QStringLiteral("Değiştirme İşlemi Tamamlandı");

const QList<ContractBulkEdit::Field>& ContractBulkEdit::fields()
{
    using Kind = Field::Kind;
    // Built on the first call and kept from then on, so the returned reference stays valid. A
    // column missing from this list is ignored by check() and apply() even when the typed values
    // hold it.
    static const QList<Field> all = [] {
        const auto f = [](const char* caption, const char* column, Kind kind = Kind::Text) {
            return Field{QString::fromUtf8(caption), QString::fromLatin1(column), kind};
        };
        return QList<Field>{f("Roleve Çıkarıldı mı?", "ROLEVEDURUMU"),
                            f("Roleve Tarihi", "ROLEVETARIHI", Kind::Date),
                            f("Proje Cizildi mi?", "PROJECIZILDIMI"),
                            f("Proje Cizim Tarihi", "PRJCIZTARIHI", Kind::Date),
                            f("Sigortası Yapıldı mı?", "SIGORTADURUMU"),
                            f("Sigorta Tarihi", "SIGYAPTARIHI", Kind::Date),
                            f("Proje Verildi mi?", "PROJEVERILDIMI"),
                            f("Proje Verme Tarihi", "PRJVERTARIHI", Kind::Date),
                            f("Proje Onaylandı mi?", "PROJEONAYI"),
                            f("Proje Onay Tarihi", "PRJONAYTARIHI", Kind::Date),
                            f("Sözleşme Yapıldı mı?", "SOZLESMEDURUMU"),
                            f("Sözleşme Yapma Tarihi", "SOZYAPTARIHI", Kind::Date),
                            f("Kontrol Yapıldı mı?", "KONTROLYAPILDIMI"),
                            f("Kontrol Tarihi", "KONTROLTARIHI", Kind::Date),
                            f("Gaz Ac. Rand. Tar.", "GAZACRANDTARIHI", Kind::Date),
                            f("Gaz Verildi mi?", "GAZVERILDIMI"),
                            f("Gaz Açma Tarihi", "GAZACMATARIHI", Kind::Date),
                            f("Devreye Alındı mı ?", "DEVREYEALMADURUMU"),
                            f("Devreye Alma Tarihi", "DEVREYEALMATARIHI", Kind::Date),
                            f("Servis Adı", "SERVISADI"),
                            f("Bölge No", "BOLGE", Kind::Number),
                            f("Bina No", "BINANO"),
                            f("Proje No", "PROJENO"),
                            f("U.İşi Bitti Mi?", "USTAISIBITTIMI"),
                            f("Sonuc", "SONUC")};
    }();
    return all;
}

ContractBulkEdit::ContractBulkEdit(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

QStringList ContractBulkEdit::check(const QHash<QString, QString>& typed)
{
    QStringList problems;
    for (const Field& f : fields()) {
        const QString text = typed.value(f.column).trimmed();
        if (text.isEmpty()) continue;
        bool ok = true;
        if (f.kind == Field::Kind::Date) {
            const QDate d = displayformat::parseDate(text, QDate::currentDate(), &ok);
            // A date passes only when the parser reports success and the result is a real day, so
            // a null date is refused as well.
            ok = ok && d.isValid();
        } else if (f.kind == Field::Kind::Number) {
            displayformat::parseNumber(text, &ok);
        }
        if (!ok) problems << f.caption + QStringLiteral(": \"") + text + QStringLiteral("\" geçerli bir değer değil.");
    }
    return problems;
}

qint64 ContractBulkEdit::apply(const QList<qint64>& keys, const QHash<QString, QString>& typed)
{
    // Returns 0 for unreadable values as well as for no filled box; a caller that must tell the
    // two apart calls check() itself.
    if (!check(typed).isEmpty()) return 0;
    columns::RecordValues values;
    for (const Field& f : fields()) {
        const QString text = typed.value(f.column).trimmed();
        // A box left empty leaves its column as it is.
        if (text.isEmpty()) continue;
        // Days are stored as timestamps at midnight.
        if (f.kind == Field::Kind::Date)
            values.set(f.column, QDateTime(displayformat::parseDate(text), QTime(0, 0)));
        else if (f.kind == Field::Kind::Number)
            values.set(f.column, displayformat::parseNumber(text));
        else
            values.set(f.column, text);
    }
    // With nothing filled there is no column to set, so it leaves before a unit of work is opened.
    if (values.values.isEmpty()) return 0;
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    qint64 changed = 0;
    for (const qint64 key : keys) {
        // Only the key changes between rounds. Keys are not deduplicated: one listed twice is
        // updated twice.
        values.key = key;
        changed += ContractBook::records().update(m_db, tr, values, m_ctx.aktifsirketkodu);
    }
    // Reached only after the last key; an exception in the loop skips it, so the earlier updates
    // are not committed.
    unit.commit();
    return changed;
}

}  // namespace nor::contracts
