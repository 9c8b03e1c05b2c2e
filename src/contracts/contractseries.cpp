/*
 * Makes a numbered series of new contracts from one stored contract. create() checks the right,
 * the count and every new number first, and only then builds each row with copy() and inserts it,
 * all inside one unit of work. copy() works in memory: it starts from the defaults of ContractBook
 * and lays the source's values over them, while create() adds the key, company, user and time of
 * change.
 */
#include "contractseries.h"

#include "database.h"
#include "dberror.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::contracts {

const QString ContractSeries::kPostQuestion = QStringLiteral("Seri Sözleşmelerde Cari Hareketine İşlesin mi ? ");
const QString ContractSeries::kCountCaption = QStringLiteral("Sözleşme Sayısını Giriniz");
// %1 takes the first number that is too long. The 10 in the text repeats kNumberWidth, so the two
// change together.
const QString ContractSeries::kNumberTooLong = QStringLiteral(
    "Seri sözleşme numarası 10 karakteri geçiyor: %1. Daha kısa numaralı bir sözleşmeden seri "
    "oluşturunuz.");
const QString ContractSeries::kNoCount = QStringLiteral("Sözleşme sayısı 1 veya daha büyük bir tam sayı olmalıdır.");

namespace {

// The suffix counts too: from "12345678", copy 1 is "12345678-1" with exactly 10 characters, while
// copy 10 would have 11 and is refused.
constexpr int kNumberWidth = 10;

}  // namespace

// Columns not listed keep the value a new contract gets, unless copy() sets them itself. As the
// literals are joined before the split, each piece but the last needs its closing space.
const QStringList& ContractSeries::copiedColumns()
{
    static const QStringList columns = QStringLiteral(
                                           "CARIKOD CARIUNVAN SOZLESMETARIHI TESISATNO ADRES TEL1 CEPTEL TCKIMLIKNO "
                                           "TOPLAMBEDEL PESINAT SENETLER KOMBI CIHAZMARKASI DVANA RVANA SALON "
                                           "OTURMAODASI YATAKODASI COCUKODASI MUTFAK BANYO ANTRE ODA1 ODA2 ODA3 "
                                           "HAVLUPAN TOPLAMRADYOTOR RADYATORMARKASI USTAKODU YAPANUSTA HAKEDIS "
                                           "KOLONUSTAKODU KOLONUSTAADI KOLONHAKEDIS KATKALORIFERI DAIREICI KOMBIMONTAJ "
                                           "RADYATORMONTAJI TADILAT SAYACDURUMU ALARMCIHAZDURUMU SELONOITVANADURUMU "
                                           "REGULATORDURUMU KOLON SUTESISATI DEPREMSENSORU PLASTIKTESISATDURUMU "
                                           "DAIREICIOLCUSU SOBATESISATI PROJECIZIMI SUTESISATISEKLI KALORIFERSEKLI "
                                           "SENETSAYISI BINANO PROJENO YETKILI MUHENDISADI PROJESORUMLUSU")
                                           .split(QLatin1Char(' '));
    return columns;
}

// Outer blanks of the source are dropped so they do not use up the width: " 1250 " with 3 gives
// "1250-3".
QString ContractSeries::number(const QString& source, int n)
{
    return source.trimmed() + QLatin1Char('-') + QString::number(n);
}

// The order matters: defaults first, then the source's values, then the number, state and flags
// that every copy must have of its own. `n` counts from 1.
columns::RecordValues ContractSeries::copy(const ContractBook& book, const columns::RecordValues& source,
                                           const QStringList& parameters, int n, bool post, const QDateTime& now)
{
    columns::RecordValues r = book.newContract(shell::ContractWindowRequest{}, parameters, 0, now);
    for (const QString& c : copiedColumns()) r.set(c, source.values.value(c));
    // Unlike the columns above, which overwrite the default even when blank, the start date
    // replaces it only when the source has one.
    if (!source.isBlank(QStringLiteral("ISEBASLAMATARIHI")))
        r.set(QStringLiteral("ISEBASLAMATARIHI"), source.values.value(QStringLiteral("ISEBASLAMATARIHI")));
    r.set(QStringLiteral("SOZLESMENO"), number(source.text(QStringLiteral("SOZLESMENO")), n));
    r.set(QStringLiteral("SONUC"), ContractBook::states().first());
    r.set(QStringLiteral("CHATMA"), post ? QStringLiteral("E") : QStringLiteral("H"));
    for (const char* flag :
         {"RADTOPLAMA", "PROJEVERILDIMI", "PROJEONAYI", "GAZVERILDIMI", "SOZLESMEDURUMU", "ROLEVEDURUMU",
          "SIGORTADURUMU", "PROJECIZILDIMI", "DEVREYEALMADURUMU", "KONTROLYAPILDIMI"})
        r.set(QString::fromLatin1(flag), QStringLiteral("H"));
    return r;
}

shell::RecordOutcome ContractSeries::create(Database& db, const shell::LoginContext& ctx, const shell::Rights& rights,
                                            const columns::RecordValues& source, const QStringList& parameters,
                                            int count, bool post, const QDateTime& now)
{
    if (!rights.has(shell::Right::YENIKAYIT)) return shell::RecordOutcome::refused(shell::refusal::kNotAuthorised);
    // A count of zero would pass both loops untouched and be reported as a success.
    if (count < 1) return shell::RecordOutcome::refused(kNoCount);
    const ContractBook book(db, ctx, rights);
    Transaction& tr = db.defaultTransaction();
    // Every number is checked before the first copy is stored: a number the
    // column cannot hold whole, or one the company already has, refuses the series.
    QStringList taken;
    // Numbers in use are gathered so that one message can name them all, but a number that is too
    // long ends the check at once.
    for (int n = 1; n <= count; ++n) {
        const QString no = number(source.text(QStringLiteral("SOZLESMENO")), n);
        if (no.size() > kNumberWidth) return shell::RecordOutcome::refused(kNumberTooLong.arg(no));
        const qint64 used =
            Query::scalar(db, tr,
                          QStringLiteral("select count(*) from SOZLESME where SOZLESMENO = :n and SIRKETKODU = :s"),
                          {{QStringLiteral("n"), shell::sqlValue(no)},
                           {QStringLiteral("s"), shell::sqlValue(ctx.aktifsirketkodu)}})
                .toLongLong();
        if (used > 0) taken << no;
    }
    if (!taken.isEmpty())
        return shell::RecordOutcome::refused(ContractBook::kNumberUsed + QStringLiteral(": ") +
                                             taken.join(QStringLiteral(", ")));
    try {
        UnitOfWork unit(tr);
        for (int n = 1; n <= count; ++n) {
            columns::RecordValues row = copy(book, source, parameters, n, post, now);
            // Each copy draws its own key from the generator.
            row.key = db.genId(tr, QStringLiteral("AUTOINCSOZLESME"));
            row.set(QStringLiteral("SIRKETKODU"), ctx.aktifsirketkodu);
            row.set(QStringLiteral("KULLANICI"), ctx.kullanici);
            row.set(QStringLiteral("DEGISTIRMETARIHI"), now);
            ContractBook::records().insert(db, tr, row.key, row);
        }
        // Reached only after the last insert; a DbError before it skips the commit and becomes a
        // refusal.
        unit.commit();
    } catch (const DbError& e) {
        return shell::RecordOutcome::refused(e.message());
    }
    return shell::RecordOutcome::ok(QStringLiteral("%1 Seri Sözleşme Oluşturuldu.").arg(count));
}

}  // namespace nor::contracts
