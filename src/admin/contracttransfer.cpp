/*
 * Carries contracts of one company over to another in two stages that share one idea of a row. The
 * preview stage turns the filter into a SELECT and the values bound to it; the two must be built
 * from the same filter, because each adds a condition or a value by the same emptiness test. The
 * run stage takes the keys in the order the preview showed them, so an index into them is also a
 * preview row number. It checks for a refusal first, then optionally empties the target company,
 * then copies contract by contract until the end or the first database error.
 */
#include "contracttransfer.h"

#include "contractcopy.h"
#include "database.h"
#include "dberror.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::admin {

const QString ContractTransfer::kQuestion = QStringLiteral("SOZLESME Kartları Transfer Etmek İstiyormusunuz ? ");
const QString ContractTransfer::kNothing = QStringLiteral("Transfer Edilecek SOZLESME Kartı Yok ");
// An entry chosen here is compared with SONUC as plain text, so changing the spelling of one also
// changes which contracts the filter finds.
const QStringList ContractTransfer::kResults{
    QStringLiteral("BEKLEMEDE"),       QStringLiteral("TAMAMLANDI"),    QStringLiteral("YAPILIYOR"),
    QStringLiteral("ROLEVEDE"),        QStringLiteral("PROJE CIZIMDE"), QStringLiteral("PROJE ONAYDA"),
    QStringLiteral("KONTROLDE"),       QStringLiteral("GAZ RANDEVUDE"), QStringLiteral("MÜŞTERİDEN EKS"),
    QStringLiteral("FİRMADAN EKS"),    QStringLiteral("MÜŞ-FİRMA EKS"), QStringLiteral("RED"),
    QStringLiteral("KONTROL YAPILDI"), QStringLiteral("SERVIS.H.YOK"),  QStringLiteral("KURUMA B.VAR"),
    QStringLiteral("FİRMAYA B.VAR"),   QStringLiteral("ABONELIK YOK"),  QStringLiteral("YAPIMDA"),
    QStringLiteral("GÜN ALINDI"),      QStringLiteral("İPTAL")};
// Doubles as the whitelist for the ORDER BY of the preview: a column missing here cannot be sorted
// by, and each entry has to be a real column of SOZLESME once put in upper case.
const QStringList ContractTransfer::kOrderColumns{QStringLiteral("Carikod"),
                                                  QStringLiteral("Cariunvan"),
                                                  QStringLiteral("Yetkili"),
                                                  QStringLiteral("MUHENDISADI"),
                                                  QStringLiteral("Yapanusta"),
                                                  QStringLiteral("KOLONUSTAADI"),
                                                  QStringLiteral("ADRES"),
                                                  QStringLiteral("TEL1"),
                                                  QStringLiteral("Tesisatno"),
                                                  QStringLiteral("Sozlesmetarihi"),
                                                  QStringLiteral("Sozlesmeno"),
                                                  QStringLiteral("Gazacmatarihi"),
                                                  QStringLiteral("Kombi"),
                                                  QStringLiteral("CIHAZSERINO"),
                                                  QStringLiteral("CIHAZMARKASI"),
                                                  QStringLiteral("Isebaslamatarihi"),
                                                  QStringLiteral("Radyatormarkasi"),
                                                  QStringLiteral("Toplamradyotor"),
                                                  QStringLiteral("Rvana"),
                                                  QStringLiteral("Dvana"),
                                                  QStringLiteral("Toplambedel"),
                                                  QStringLiteral("ROLEVEDURUMU"),
                                                  QStringLiteral("PROJECIZILDIMI"),
                                                  QStringLiteral("PROJEVERILDIMI"),
                                                  QStringLiteral("PROJEONAYI"),
                                                  QStringLiteral("GAZACRANDTARIHI"),
                                                  QStringLiteral("GAZVERILDIMI"),
                                                  QStringLiteral("SIGORTADURUMU"),
                                                  QStringLiteral("SOZLESMEDURUMU"),
                                                  QStringLiteral("KONTROLYAPILDIMI"),
                                                  QStringLiteral("DEVREYEALMADURUMU"),
                                                  QStringLiteral("Sonuc"),
                                                  QStringLiteral("Kayitno")};

QString ContractTransfer::previewSql(const ContractTransferFilter& f)
{
    QString sql = QStringLiteral("select * from SOZLESME where SIRKETKODU = :kaynak");
    if (!f.keyFrom.trimmed().isEmpty()) sql += QStringLiteral(" and KAYITNO >= :kayit1");
    if (!f.keyTo.trimmed().isEmpty()) sql += QStringLiteral(" and KAYITNO <= :kayit2");
    if (!f.accountFrom.trimmed().isEmpty())
        sql += QStringLiteral(" and CARIKOD >= ") + shell::wideText(QStringLiteral(":cari1"));
    if (!f.accountTo.trimmed().isEmpty())
        sql += QStringLiteral(" and CARIKOD <= ") + shell::wideText(QStringLiteral(":cari2"));
    if (!f.result.trimmed().isEmpty())
        sql += (f.otherResults ? QStringLiteral(" and SONUC <> ") : QStringLiteral(" and SONUC = ")) +
               shell::wideText(QStringLiteral(":sonuc"));
    // The order column comes from the fixed list only.
    if (kOrderColumns.contains(f.order)) sql += QStringLiteral(" order by ") + f.order.toUpper();
    return sql;
}

// Each name here matches a placeholder of `previewSql`. The test on the trimmed text is repeated
// so that a field of blanks yields neither a condition nor a value; the value itself is passed on
// untrimmed.
QVariantHash ContractTransfer::previewParams(const ContractTransferFilter& f)
{
    QVariantHash p{{QStringLiteral("kaynak"), shell::sqlValue(f.source)}};
    const auto put = [&p](const char* name, const QString& text) {
        if (!text.trimmed().isEmpty()) p.insert(QLatin1String(name), shell::sqlValue(text));
    };
    put("kayit1", f.keyFrom);
    put("kayit2", f.keyTo);
    put("cari1", f.accountFrom);
    put("cari2", f.accountTo);
    put("sonuc", f.result);
    return p;
}

ContractTransfer::ContractTransfer(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

ContractTransferOutcome ContractTransfer::run(const QString& source, const QList<qint64>& keys, int start,
                                              const ContractTransferOptions& o)
{
    ContractTransferOutcome out;
    // The refusal is settled before anything is written, so an empty key list or a refused company
    // pair leaves the target company untouched.
    out.outcome.refusal = AccountTransfer::refusal(!keys.isEmpty(), source, o.target, kNothing);
    if (!out.outcome.done()) return out;
    contracts::ContractCopy copy(m_db, m_tr, o.closeLedger);
    // Emptying the target is a unit of its own, committed before the first copy, so a contract
    // that fails later does not bring the removed rows back. It also stands outside the try block
    // below: a database error here goes to the caller instead of into `error`.
    if (o.replaceTarget) {
        UnitOfWork unit(m_tr);
        copy.removeCompany(shell::sqlValue(o.target));
        unit.commit();
    }
    // A negative `start`, such as the -1 of an outcome that never stopped, counts as 0, and a
    // `start` past the last key copies nothing. With keys 11, 12, 13 and a failure at 12, `copied`
    // is 1 and `stoppedAt` is 1, which is the `start` for the next run.
    for (int i = std::max(0, start); i < keys.size(); ++i) {
        try {
            // Declared inside the try block, so the unit of the failed contract has ended before
            // the handler records the stop. Contracts committed in earlier rounds are not
            // affected.
            UnitOfWork unit(m_tr);
            copy.copy(keys.at(i), shell::sqlValue(source), shell::sqlValue(o.target));
            unit.commit();
            ++out.outcome.copied;
        } catch (const DbError& e) {
            out.stoppedAt = i;
            out.error = e.message();
            break;
        }
    }
    return out;
}

}  // namespace nor::admin
