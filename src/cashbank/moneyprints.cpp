/*
 * Prepares the cash receipt and the bank advice as a loaded report with three open row sets: the
 * window's list, the one printed row and that row's account card. cashReceipt() and bankAdvice()
 * both go through open(), which loads the layout, opens the sets and registers them under their
 * aliases; each then writes its computed texts into named memo objects. The returned MoneyPrint
 * keeps the report and its rows together, since the report goes on reading them after these
 * methods return.
 */
#include "moneyprints.h"

#include "amountinwords.h"
#include "cashbankwords.h"
#include "dataset.h"
#include "reporterror.h"
#include "sqltext.h"

#include <QDir>
#include <QFileInfo>

namespace nor::cashbank {

const QString MoneyPrints::kCashReceipt = QStringLiteral("kasa.frf");
const QString MoneyPrints::kBankAdvice = QStringLiteral("bankadekontu1.frf");

MoneyPrint::MoneyPrint() = default;
// Members are destroyed in reverse order of declaration, so the three datasets, declared after
// report, go first. The destructor body runs before any member is destroyed, which is why the
// release has to happen here.
MoneyPrint::~MoneyPrint()
{
    // The report reads the rows: let go of it before they go.
    report.clearData();
}

MoneyPrints::MoneyPrints(Database& db, Transaction& tr, shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx))
{}

// Only the last part of fileName counts: "x/kasa.frf" is looked up as "kasa.frf" in the program
// folder. An empty folder leaves path empty and ends in the same exception as a missing file, with
// the bare name in the message instead of the path. isFile() also turns away a directory of that
// name.
QString MoneyPrints::layoutPath(const QString& programFolder, const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const QString path = programFolder.isEmpty() ? QString() : QDir(programFolder).filePath(name);
    if (name.isEmpty() || path.isEmpty() || !QFileInfo(path).isFile())
        throw ReportError(ReportError::Kind::FileMissing,
                          QStringLiteral("Rapor Dosyası Bulunamadı: ") + (path.isEmpty() ? name : path));
    return path;
}

std::optional<QString> MoneyPrints::words(const QVariant& amount, const QString& currency)
{
    return shell::AmountInWords::tutariyaziyadonustur(amount, shell::AmountInWords::Shape::Voucher, currency);
}

QString MoneyPrints::receiptTitle(const QString& islemturu)
{
    if (islemturu == words::kGelir) return QStringLiteral("TAHSİLAT MAKBUZU");
    if (islemturu == words::kGider) return QStringLiteral("TEDİYE MAKBUZU");
    return {};
}

// The layout is loaded first, so a missing file throws before any query runs. The row comes before
// the account because its accountColumn supplies the account code to look up.
std::unique_ptr<MoneyPrint> MoneyPrints::open(const QString& layout, const QString& table, qint64 kayitno,
                                              const columns::ListStatement& list, const QString& listAlias,
                                              const QString& rowAlias, const QString& accountColumn)
{
    auto print = std::make_unique<MoneyPrint>();
    print->report.load(layoutPath(m_ctx.programyolu, layout));
    const QVariant company = shell::sqlValue(m_ctx.aktifsirketkodu);

    print->row = std::make_unique<Dataset>(m_db, m_tr);
    // The table name goes into the text because a statement parameter cannot stand for it. The
    // company condition makes a key that belongs to another company give an empty set.
    print->row->setSql(
        QStringLiteral("select * from %1 where kayitno = :kayitno and sirketkodu = :sirketkodu").arg(table));
    print->row->setParams({{QStringLiteral("kayitno"), kayitno}, {QStringLiteral("sirketkodu"), company}});
    print->row->open();

    print->list = std::make_unique<Dataset>(m_db, m_tr);
    // Without a list statement the printed row stands in for the list, so the list alias still has
    // rows. The parameters are chosen by the same test, because they must match the names used in
    // the chosen statement.
    print->list->setSql(list.sql.isEmpty() ? print->row->sql() : list.sql);
    print->list->setParams(
        list.sql.isEmpty() ? QVariantHash{{QStringLiteral("kayitno"), kayitno}, {QStringLiteral("sirketkodu"), company}}
                           : list.params);
    print->list->open();

    // A key that finds no row leaves the code empty; the account query is still opened so that all
    // three aliases can be registered.
    const QString carikod = print->row->isEmpty() ? QString() : print->row->asString(accountColumn);
    print->account = std::make_unique<Dataset>(m_db, m_tr);
    print->account->setSql(
        QStringLiteral("select * from firmalar where carikod = :carikod and sirketkodu = "
                       ":sirketkodu order by firma_kodu"));
    print->account->setParams(
        {{QStringLiteral("carikod"), shell::sqlValue(carikod)}, {QStringLiteral("sirketkodu"), company}});
    print->account->open();

    // The datasets are heap objects owned by print, so handing the unique_ptr to the caller does
    // not move them away from the report.
    print->report.setDataset(listAlias, *print->list);
    print->report.setDataset(rowAlias, *print->row);
    print->report.setDataset(QStringLiteral("qry_firmalar"), *print->account);
    return print;
}

std::unique_ptr<MoneyPrint> MoneyPrints::cashReceipt(qint64 kayitno, const columns::ListStatement& list)
{
    auto print = open(kCashReceipt, QStringLiteral("kasa"), kayitno, list, QStringLiteral("qry_kasa"),
                      QStringLiteral("QRY_KASA2"));
    Dataset& row = *print->row;
    // Fields are read only when the row exists; otherwise the amount is a null QVariant and the
    // title an empty text.
    const QVariant amount = row.isEmpty() ? QVariant() : row.value(QStringLiteral("TUTAR"));
    const QString currency = row.isEmpty() ? QString() : row.asString(QStringLiteral("PARABIRIMI"));
    // The memo objects belong to the loaded layout, so their texts can be set only after open().
    // When there are no words for the amount, the memo is set to an empty text.
    print->report.setObjectText(QStringLiteral("Mm_yaziylatutar"), words(amount, currency).value_or(QString()));
    print->report.setObjectText(QStringLiteral("Memo3"),
                                row.isEmpty() ? QString() : receiptTitle(row.asString(QStringLiteral("ISLEMTURU"))));
    print->report.setObjectText(QStringLiteral("Memo7"),
                                m_ctx.sirketunvani + QStringLiteral(" --  ") + m_ctx.sirketadresi);
    return print;
}

// Works like cashReceipt(), but the words of the amount are the one text it sets; it writes no
// title or company line.
std::unique_ptr<MoneyPrint> MoneyPrints::bankAdvice(qint64 kayitno, const columns::ListStatement& list)
{
    auto print = open(kBankAdvice, QStringLiteral("banka"), kayitno, list, QStringLiteral("qry_banka"),
                      QStringLiteral("QRY_BANKA2"));
    Dataset& row = *print->row;
    const QVariant amount = row.isEmpty() ? QVariant() : row.value(QStringLiteral("TUTAR"));
    const QString currency = row.isEmpty() ? QString() : row.asString(QStringLiteral("PARABIRIMI"));
    print->report.setObjectText(QStringLiteral("Memo24"), words(amount, currency).value_or(QString()));
    return print;
}

}  // namespace nor::cashbank
