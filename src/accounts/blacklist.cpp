/*
 * Decides whether a document may be saved for an account that has rows in `KARALISTE`, and serves
 * the window that maintains those rows. Each check reads the account's rules for one operation
 * group through rules() and tests them in a fixed order, where the first match ends the check.
 * Without a match the verdict is the default one, which allows. The static half prepares the
 * window's dataset, fills and reads its rows, and offers the words to choose from. Both halves
 * share the word constants, because a rule works only when its stored text equals the constant
 * exactly.
 */
#include "blacklist.h"

#include "dataset.h"
#include "decimal.h"
#include "displayformat.h"
#include "query.h"
#include "sqltext.h"

namespace nor::accounts {

namespace {

const QString kTable = QStringLiteral("KARALISTE");

const QString kRefusalHead = QStringLiteral("UYARI ... BU CARI KARA LİSTEDE... ");
// The refusals, each whole as the user reads it.
const QString kSaleRefused =
    QStringLiteral("UYARI ... BU CARI KARA LİSTEDE... FATURALI SATIŞ YAPMAYA İZİN VERİLMİYOR. ");
const QString kOpenSaleRefused =
    QStringLiteral("UYARI ... BU CARI KARA LİSTEDE... ACIK FATURALI SATIŞ YAPMAYA İZİN VERİLMİYOR. ");
const QString kReturnRefused =
    QStringLiteral("UYARI ... BU CARI KARA LİSTEDE... SATIŞ İADE FATURASI ALMAYA İZİN VERİLMİYOR. ");
const QString kPurchaseRefused =
    QStringLiteral("UYARI ... BU CARI KARA LİSTEDE... FATURALI ALIM YAPMAYA İZİN VERİLMİYOR. ");
const QString kNoteRefused = QStringLiteral("UYARI ... BU CARI KARA LİSTEDE... SENET GİRİŞİNE İZİN VERİLMİYOR. ");
const QString kPartialPaymentRefused =
    QStringLiteral("UYARI ... BU CARI KARA LİSTEDE... SENET KISMI ÖDEME ALMAYA İZİN VERİLMİYOR. ");
const QString kChequeRefused = QStringLiteral("UYARI ... BU CARI KARA LİSTEDE... ÇEK GİRİŞİNE İZİN VERİLMİYOR. ");
const QString kOrderRefused = QStringLiteral("UYARI ... BU CARI KARA LİSTEDE... SİPARİŞ ALMAYA İZİN VERİLMİYOR. ");

// Puts the limit of the matching row into the text, so the user sees which amount was exceeded. A
// limit of 1000 with "SATIŞ YAPMAYA" reads "BELİRLENEN ( 1.000,00 ) TUTARDAN YÜKSEK SATIŞ YAPMAYA
// İZİN VERİLMİYOR. " after the common head.
QString limitRefusal(double limit, const QString& what)
{
    return BlackList::refusal(QStringLiteral("BELİRLENEN ( ") + BlackList::limitText(limit) +
                              QStringLiteral(" ) TUTARDAN YÜKSEK ") + what + QStringLiteral(" İZİN VERİLMİYOR. "));
}

BlackListVerdict refuse(const QString& message)
{
    return {BlackListVerdict::Effect::Refuse, message};
}
BlackListVerdict warn()
{
    using namespace blacklist;
    return {BlackListVerdict::Effect::Warn, kWarning};
}

// Compares in whole kuruş and strictly, so an amount equal to the limit passes. With a limit of
// 1000, 1000.004 is still 100000 kuruş and passes, while 1000.01 is 100001 and is above. A limit
// of 0 is exceeded by a single kuruş.
bool above(double amount, double limit)
{
    return toKurus(amount) > toKurus(limit);
}

// The pointer leads into the caller's list, so that list must outlive its use; the checks keep it
// in a local for this reason. Null means the account has no such rule. Later rows with the same
// word are ignored, even if their limit is lower.
const BlackList::Rule* firstOf(const QList<BlackList::Rule>& rules, const QString& word)
{
    for (const BlackList::Rule& r : rules)
        if (r.word == word) return &r;
    return nullptr;
}
}  // namespace

BlackList::BlackList(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

QString BlackList::refusal(const QString& what)
{
    return kRefusalHead + what;
}

QString BlackList::limitText(double limit)
{
    return displayformat::formatNumber(limit, QStringLiteral("#,##0.00"));
}

// Reads the rules of one group afresh on every call, so a row changed within the same transaction
// counts at the next check. An empty result makes every check allow.
QList<BlackList::Rule> BlackList::rules(const AccountRef& account, const QString& group)
{
    QList<Rule> out;
    const QVariant code = shell::sqlValue(account.code);
    if (code.isNull()) return out;  // a row without account matches no account
    Query q(m_db, m_tr);
    // Ordering by key fixes which row firstOf() finds when a word is stored twice; without it the
    // limit that applies could change from one call to the next.
    q.prepare(
        QStringLiteral("select islemturu, islemtutari from karaliste where carikod = :c and sirketkodu = :s "
                       "and moduladi = :m order by kayitno"));
    q.bind(QStringLiteral("c"), code);
    q.bind(QStringLiteral("s"), shell::sqlValue(account.company));
    q.bind(QStringLiteral("m"), group);
    q.execute();
    while (q.next()) out << Rule{q.value(0).toString(), q.value(1).toDouble()};
    return out;
}

// Only the rules of the given operation are tested, but the warning is looked for after the
// switch, so it holds for all four operations, `Other` included. A sale of 1500 against a limit of
// 1000 is refused even if a warning row exists too, since a refusal returns first.
BlackListVerdict BlackList::checkInvoice(const AccountRef& account, InvoiceOperation operation, bool openAccount,
                                         double total)
{
    using namespace blacklist;
    const QList<Rule> rs = rules(account, kFatura);
    switch (operation) {
        case InvoiceOperation::Sale:
            if (firstOf(rs, kFaturaliSatisYapma)) return refuse(kSaleRefused);
            // This word matters only for a sale on open account; any other sale goes on to the
            // amount limit.
            if (openAccount && firstOf(rs, kAcikFaturaliSatisYapma)) return refuse(kOpenSaleRefused);
            if (const Rule* r = firstOf(rs, kTutardanBuyukSatisYapma); r && above(total, r->limit))
                return refuse(limitRefusal(r->limit, QStringLiteral("SATIŞ YAPMAYA")));
            break;
        case InvoiceOperation::SaleReturn:
            if (firstOf(rs, kIadeFaturasiAlma)) return refuse(kReturnRefused);
            break;
        case InvoiceOperation::Purchase:
            if (firstOf(rs, kFaturaliAlimYapma)) return refuse(kPurchaseRefused);
            break;
        case InvoiceOperation::Other:
            break;
    }
    if (firstOf(rs, kFaturadaUyar)) return warn();
    return {};
}

// The outright ban makes the amount irrelevant, so it is tested before the limit. A note exactly
// at the limit is accepted, with the warning if that word is stored as well.
BlackListVerdict BlackList::checkNote(const AccountRef& account, double amount)
{
    using namespace blacklist;
    const QList<Rule> rs = rules(account, kSenet);
    if (firstOf(rs, kSenetGirisineIzinVerme)) return refuse(kNoteRefused);
    if (const Rule* r = firstOf(rs, kTutardanBuyukSenetAlma); r && above(amount, r->limit))
        return refuse(limitRefusal(r->limit, QStringLiteral("SENET ALMAYA")));
    if (firstOf(rs, kSenetteUyar)) return warn();
    return {};
}

// Neither the ban on new notes nor the note limit is looked at here, so an account barred from new
// notes can still pay part of an existing one.
BlackListVerdict BlackList::checkNotePartialPayment(const AccountRef& account)
{
    using namespace blacklist;
    const QList<Rule> rs = rules(account, kSenet);
    if (firstOf(rs, kSenetKismiOdemeAlma)) return refuse(kPartialPaymentRefused);
    if (firstOf(rs, kSenetteUyar)) return warn();
    return {};
}

// Follows the same order as checkNote(), with the rules of the cheque group.
BlackListVerdict BlackList::checkCheque(const AccountRef& account, double amount)
{
    using namespace blacklist;
    const QList<Rule> rs = rules(account, kCek);
    if (firstOf(rs, kCekGirisineIzinVerme)) return refuse(kChequeRefused);
    if (const Rule* r = firstOf(rs, kTutardanBuyukCekAlma); r && above(amount, r->limit))
        return refuse(limitRefusal(r->limit, QStringLiteral("ÇEK ALMAYA")));
    if (firstOf(rs, kCekteUyar)) return warn();
    return {};
}

// Has no warning step, because the order group has no warning word; the verdict is either a
// refusal or the default.
BlackListVerdict BlackList::checkOrder(const AccountRef& account, double total)
{
    using namespace blacklist;
    const QList<Rule> rs = rules(account, kSiparis);
    if (firstOf(rs, kSiparisAlma)) return refuse(kOrderRefused);
    // The order windows give the invoice window's limit text.
    if (const Rule* r = firstOf(rs, kTutardanBuyukSiparisAlma); r && above(total, r->limit))
        return refuse(limitRefusal(r->limit, QStringLiteral("SATIŞ YAPMAYA")));
    return {};
}

// Reads the order group but leaves out the ban on orders, so an account that may not order can
// still receive a quotation within the limit.
BlackListVerdict BlackList::checkQuotation(const AccountRef& account, double total)
{
    using namespace blacklist;
    const QList<Rule> rs = rules(account, kSiparis);
    if (const Rule* r = firstOf(rs, kTutardanBuyukSiparisAlma); r && above(total, r->limit))
        return refuse(limitRefusal(r->limit, QStringLiteral("SATIŞ YAPMAYA")));
    return {};
}

QStringList BlackList::groups()
{
    using namespace blacklist;
    return {kSenet, kCek, kFatura, kKasa, kBanka, kSiparis};
}

QStringList BlackList::listKinds()
{
    using namespace blacklist;
    return {kKaraListe, kKirmiziListe, kGriListe};
}

// "İŞLEM YOK" comes first in every answer, so a row without effect can be chosen in any group. It
// is the whole answer for the cash and bank groups and for an unknown group, none of which has a
// word that a check reads.
QStringList BlackList::wordsOf(const QString& group)
{
    using namespace blacklist;
    const QStringList senet = {kSenetGirisineIzinVerme, kSenetKismiOdemeAlma, kTutardanBuyukSenetAlma, kSenetteUyar};
    const QStringList cek = {kCekGirisineIzinVerme, kTutardanBuyukCekAlma, kCekteUyar};
    const QStringList fatura = {kFaturaliSatisYapma, kAcikFaturaliSatisYapma, kTutardanBuyukSatisYapma,
                                kIadeFaturasiAlma,   kFaturaliAlimYapma,      kFaturadaUyar};
    const QStringList siparis = {kSiparisAlma, kTutardanBuyukSiparisAlma};
    if (group == kSenet) return QStringList{kIslemYok} + senet;
    if (group == kCek) return QStringList{kIslemYok} + cek;
    if (group == kFatura) return QStringList{kIslemYok} + fatura;
    if (group == kSiparis) return QStringList{kIslemYok} + siparis;
    if (group.isEmpty()) return QStringList{kIslemYok} + senet + cek + fatura + siparis;
    return {kIslemYok};
}

// Leaves the dataset closed, with statement, parameters and write table set; the caller opens it.
// The company filter is part of all three listings. The returned statement repeats the same text
// and values, so a report run from it selects the same rows as the window.
StatementList BlackList::prepareList(Dataset& dataset, Listing listing, const QString& company, const QString& carikod)
{
    QString sql = QStringLiteral("select * from KARALISTE where sirketkodu = :s");
    if (listing == Listing::Account) sql += QStringLiteral(" and CARIKOD = :c");
    if (listing != Listing::All) sql += QStringLiteral(" order by karaliste.cariunvan, karaliste.moduladi");
    dataset.close();
    dataset.setSql(sql);
    dataset.clearParams();
    dataset.setParam(QStringLiteral("s"), shell::sqlValue(company));
    // The code is bound only when the statement contains `:c`, and the returned list below follows
    // the same condition; the two must stay in step.
    if (listing == Listing::Account) dataset.setParam(QStringLiteral("c"), shell::sqlValue(carikod));
    dataset.setUpdateTable(kTable, {QStringLiteral("KAYITNO")});
    dataset.setGenerator(QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCKARALISTE"));
    StatementList list{sql, {{QStringLiteral("s"), shell::sqlValue(company)}}};
    if (listing == Listing::Account) list.params.insert(QStringLiteral("c"), shell::sqlValue(carikod));
    return list;
}

// The defaults are harmless until the user chooses: "İŞLEM YOK" is read by no check. The limit of
// 0 has to be replaced for an amount rule, as it would refuse any amount from one kuruş up.
void BlackList::newRowDefaults(Dataset& dataset, const shell::LoginContext& ctx)
{
    using namespace blacklist;
    dataset.setValue(QStringLiteral("SIRKETKODU"), ctx.aktifsirketkodu);
    dataset.setValue(QStringLiteral("ISLEMTARIHI"), QDateTime(QDate::currentDate(), QTime(0, 0)));
    dataset.setValue(QStringLiteral("ISLEMTURU"), kIslemYok);
    dataset.setValue(QStringLiteral("LISTETURU"), kKaraListe);
    dataset.setValue(QStringLiteral("ISLEMTUTARI"), 0.0);
    dataset.setValue(QStringLiteral("KULLANICI"), ctx.adsoyad.isEmpty() ? QVariant() : QVariant(ctx.adsoyad));
    // The window fills no change date.
    dataset.setValue(QStringLiteral("DEGISTIRMETARIHI"), QVariant());
}

// A closed dataset or one without a current row gives an empty entry, which problem() then turns
// down for its missing group.
BlackListEntry BlackList::entryOf(const Dataset& dataset)
{
    BlackListEntry e;
    if (!dataset.isOpen() || dataset.currentRow() < 0) return e;
    e.carikod = dataset.asString(QStringLiteral("CARIKOD"));
    e.cariunvan = dataset.asString(QStringLiteral("CARIUNVAN"));
    e.moduladi = dataset.asString(QStringLiteral("MODULADI"));
    e.girisnedeni = dataset.asString(QStringLiteral("GIRISNEDENI"));
    e.listeturu = dataset.asString(QStringLiteral("LISTETURU"));
    e.islemturu = dataset.asString(QStringLiteral("ISLEMTURU"));
    e.islemtarihi = dataset.asDateTime(QStringLiteral("ISLEMTARIHI"));
    e.islemtutari = dataset.asDouble(QStringLiteral("ISLEMTUTARI"));
    e.kullanici = dataset.asString(QStringLiteral("KULLANICI"));
    e.aciklama = dataset.asString(QStringLiteral("ACIKLAMA"));
    return e;
}

// Empty texts and an invalid date are stored as null rather than as blanks, while the amount is
// always written, 0 included. A row left without an account code therefore matches no account in
// rules().
void BlackList::write(Dataset& dataset, const BlackListEntry& e)
{
    const auto text = [&](const char* field, const QString& v) {
        dataset.setValue(QString::fromLatin1(field), v.isEmpty() ? QVariant() : QVariant(v));
    };
    text("CARIKOD", e.carikod);
    text("CARIUNVAN", e.cariunvan);
    text("MODULADI", e.moduladi);
    text("GIRISNEDENI", e.girisnedeni);
    text("LISTETURU", e.listeturu);
    text("ISLEMTURU", e.islemturu);
    dataset.setValue(QStringLiteral("ISLEMTARIHI"), e.islemtarihi.isValid() ? QVariant(e.islemtarihi) : QVariant());
    dataset.setValue(QStringLiteral("ISLEMTUTARI"), e.islemtutari);
    text("KULLANICI", e.kullanici);
    text("ACIKLAMA", e.aciklama);
}

std::optional<QString> BlackList::problem(const BlackListEntry& entry)
{
    using namespace blacklist;
    if (entry.moduladi.isEmpty()) return kModuleRequired;
    return std::nullopt;
}

}  // namespace nor::accounts
