/*
 * Writes cheques and notes on behalf of other documents and updates them when a bank code changes
 * or a note is collected. Two static column tables describe how a `LinkedPaper` maps to each
 * database table, and the insert text, the binding and the published widths all come from them.
 * Every statement runs on the transaction given to the constructor and nothing is committed here,
 * so the caller decides whether the changes last. Company codes pass through `storedText` before
 * they are written or compared.
 */
#include "paperbook.h"

#include "database.h"
#include "query.h"
#include "storedtext.h"
#include "transaction.h"

namespace nor::portfolio {
namespace {

using PP = LinkedPaper;

// Groups the members by type: texts with their widths, plain numbers, optional numbers, then
// dates. The insert text and the binding both read this table, so a column added here reaches
// both. CEKEVRAKTURU and CEKEVRAKNO hold the link that `removeLinked` later matches.
const columns::RowColumns<PP>& chequeColumns()
{
    static const columns::RowColumns<PP> c{
        {
            {"PARABIRIMI", &PP::parabirimi, 5},
            {"GIRISCARIKODU", &PP::giriscarikodu, 15},
            {"GIRISCARIUNVAN", &PP::giriscariunvan, 60},
            {"ODEMEDURUMU", &PP::odemedurumu, 10},
            {"BORCLUSU", &PP::borclusu, 25},
            {"ACIKLAMA", &PP::aciklama, 40},
            {"SUBE", &PP::sube, 20},
            {"BANKA", &PP::banka, 20},
            {"HESAPNO", &PP::hesapno, 25},
            {"CEKNO", &PP::cekno, 25},
            {"CEKTURU", &PP::tur, 10},
            {"KENDICIRO", &PP::kendiciro, 5},
            {"CEKEVRAKTURU", &PP::linkEvrakturu, 10},
            {"CEKEVRAKNO", &PP::linkEvrakno, 10},
        },
        {
            {"VADELITUTAR", &PP::vadelitutar},
            {"GIRISDOVIZKURU", &PP::girisdovizkuru},
        },
        {
            {"USDKURU", &PP::usdkuru},
            {"EUROKURU", &PP::eurokuru},
            {"TLTUTARI", &PP::tltutari},
            {"DOLARTUTARI", &PP::dolartutari},
            {"EUROTUTARI", &PP::eurotutari},
        },
        {
            {"ISLEMTARIHI", &PP::islemtarihi},
            {"TARIHI", &PP::tarihi},
        },
    };
    return c;
}

// The note table has no bank, branch, account or cheque number and no KENDICIRO, so those members
// are not written for a note even when set; SENETSAYISI in turn is written for notes and not for
// cheques.
const columns::RowColumns<PP>& noteColumns()
{
    static const columns::RowColumns<PP> c{
        {
            {"PARABIRIMI", &PP::parabirimi, 5},
            {"GIRISCARIKODU", &PP::giriscarikodu, 15},
            {"GIRISCARIUNVAN", &PP::giriscariunvan, 60},
            {"ODEMEDURUMU", &PP::odemedurumu, 10},
            {"BORCLUSU", &PP::borclusu, 25},
            {"ACIKLAMA", &PP::aciklama, 40},
            {"SENETSAYISI", &PP::senetsayisi, 10},
            {"SENETTURU", &PP::tur, 10},
            {"SENETEVRAKTURU", &PP::linkEvrakturu, 10},
            {"SENETEVRAKNO", &PP::linkEvrakno, 10},
        },
        {
            {"VADELITUTAR", &PP::vadelitutar},
            {"GIRISDOVIZKURU", &PP::girisdovizkuru},
        },
        {
            {"USDKURU", &PP::usdkuru},
            {"EUROKURU", &PP::eurokuru},
            {"TLTUTARI", &PP::tltutari},
            {"DOLARTUTARI", &PP::dolartutari},
            {"EUROTUTARI", &PP::eurotutari},
        },
        {
            {"ISLEMTARIHI", &PP::islemtarihi},
            {"TARIHI", &PP::tarihi},
        },
    };
    return c;
}

/// The insert of a linked cheque or note, with the company's code; each is built once.
const QString& linkedInsert(bool cheque)
{
    // The column tables leave out SIRKETKODU, so it is spliced in behind the key: "(KAYITNO,
    // PARABIRIMI" becomes "(KAYITNO, SIRKETKODU, PARABIRIMI", and the value list changes likewise.
    // This depends on the exact spacing and key name that `insertStatement` produces; without a
    // match the text stays unchanged and the company has no placeholder to bind to.
    const auto withCompany = [](QString insert) {
        return insert.replace(QStringLiteral("(KAYITNO, "), QStringLiteral("(KAYITNO, SIRKETKODU, "))
            .replace(QStringLiteral("(:KAYITNO, "), QStringLiteral("(:KAYITNO, :SIRKETKODU, "));
    };
    static const QString statements[] = {
        withCompany(chequeColumns().insertStatement(QStringLiteral("CEKLER"), QStringLiteral("KAYITNO"))),
        withCompany(noteColumns().insertStatement(QStringLiteral("SENETLER"), QStringLiteral("KAYITNO")))};
    return statements[cheque ? 0 : 1];
}

}  // namespace

PaperBook::PaperBook(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

qint64 PaperBook::insertLinked(const QString& company, bool cheque, const LinkedPaper& paper)
{
    // The key is drawn before the insert so that it can be bound and returned without reading the
    // row back. Each table has its own generator, so a key identifies a paper only together with
    // its table.
    const qint64 key = m_db.genId(m_tr, cheque ? QStringLiteral("AUTOINCCEKLER") : QStringLiteral("AUTOINCSENETLER"));
    Query q(m_db, m_tr);
    q.prepare(linkedInsert(cheque));
    q.bind(QStringLiteral("KAYITNO"), key);
    // Bound by hand because the column tables know nothing of the company; its placeholder comes
    // from `linkedInsert`.
    q.bind(QStringLiteral("SIRKETKODU"), storedText(company));
    (cheque ? chequeColumns() : noteColumns()).bind(q, paper);
    q.execute();
    return key;
}

// The caller does not say whether the document wrote cheques or notes, so both tables are cleared;
// a delete that matches nothing does no harm. Kind and key are compared as given and must be the
// same texts that were stored as `linkEvrakturu` and `linkEvrakno`.
void PaperBook::removeLinked(const QString& company, const QString& linkKind, const QString& linkKey)
{
    // Only the papers the document wrote carry its link.
    const QVariantHash params{
        {QStringLiteral("s"), storedText(company)}, {QStringLiteral("k"), linkKey}, {QStringLiteral("t"), linkKind}};
    Query::exec(m_db, m_tr,
                QStringLiteral("delete from cekler where sirketkodu = :s and cekevrakturu = :t and cekevrakno = :k"),
                params);
    Query::exec(m_db, m_tr,
                QStringLiteral("delete from senetler where sirketkodu = :s and senetevrakturu = :t and "
                               "senetevrakno = :k"),
                params);
}

// CIKISCARIKODU holds a bank's code only when the paper left to a bank. The test on 'BANKA' keeps
// papers that left in another way, perhaps to an account with the same code, from being renamed
// too.
void PaperBook::renameBankCode(const QString& company, const QString& oldCode, const QString& newCode)
{
    const QVariantHash params{{QStringLiteral("yeni"), newCode},
                              {QStringLiteral("eski"), oldCode},
                              {QStringLiteral("s"), storedText(company)}};
    Query::exec(m_db, m_tr,
                QStringLiteral("update cekler set cikiscarikodu = :yeni where sirketkodu = :s and cikiscarikodu = "
                               ":eski and cikisturu = 'BANKA'"),
                params);
    Query::exec(m_db, m_tr,
                QStringLiteral("update senetler set cikiscarikodu = :yeni where sirketkodu = :s and cikiscarikodu = "
                               ":eski and cikisturu = 'BANKA'"),
                params);
}

// The state is tested in the where clause of the update itself, so checking and changing are one
// step. The result is the number of rows changed: a second call for the same note finds it at
// "TAHSİL", matches nothing and returns 0, so the caller has to look at it before recording the
// money. `:tarih` fills both the state date and the change date.
qint64 PaperBook::collectFromPortfolio(const QString& company, const QVariant& noteKey, const QDateTime& day,
                                       const QString& user)
{
    return Query::exec(m_db, m_tr,
                       QStringLiteral("update SENETLER set ODEMEDURUMU = :durum, BIRONCEKISENETDURUMU = :onceki, "
                                      "DURUMTARIHI = :tarih, KULLANICI = :kullanici, DEGISTIRMETARIHI = :tarih "
                                      "where SIRKETKODU = :sirket and KAYITNO = :kayitno and ODEMEDURUMU = :portfoy"),
                       {{QStringLiteral("durum"), QStringLiteral("TAHSİL")},
                        {QStringLiteral("onceki"), QStringLiteral("KASADAN")},
                        {QStringLiteral("tarih"), day},
                        {QStringLiteral("kullanici"), storedText(user)},
                        {QStringLiteral("sirket"), storedText(company)},
                        {QStringLiteral("kayitno"), noteKey},
                        {QStringLiteral("portfoy"), QStringLiteral("PORTFÖY")}});
}

// Does not look at the note's present state and hands back no count; a caller that must know
// whether the note was still in the portfolio needs `collectFromPortfolio`. This one sets the exit
// date, the other the state date.
void PaperBook::markCollected(const QString& company, qint64 noteKey, const QDateTime& day)
{
    Query::exec(m_db, m_tr,
                QStringLiteral("update senetler set odemedurumu = :durum, cikistarihi = :bugun"
                               " where kayitno = :k and sirketkodu = :s"),
                {{QStringLiteral("durum"), QStringLiteral("TAHSİL")},
                 {QStringLiteral("bugun"), day},
                 {QStringLiteral("k"), noteKey},
                 {QStringLiteral("s"), storedText(company)}});
}

// SIRKETKODU is absent from these lists, since `linkedInsert` adds it outside the column tables.
QList<columns::ColumnList> PaperBook::linkedColumnWidths()
{
    return {chequeColumns().widths(QStringLiteral("CEKLER")), noteColumns().widths(QStringLiteral("SENETLER"))};
}

}  // namespace nor::portfolio
