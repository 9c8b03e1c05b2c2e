/*
 * Turns the stored material list of a work order into a posted sales invoice and records the
 * result on the work order. `invoice()` gathers the list, the work order's row and the customer's
 * card, and passes them to the static `document()`, which builds the invoice in memory without
 * touching the database. Day rates, currency conversion, the number claim and the posting then
 * follow in that order, each working on the same document. The writes share one transaction and
 * one unit of work whose commit comes last, so a refusal thrown on the way leaves before anything
 * is committed.
 */
#include "workorderinvoicing.h"

#include "booklink.h"
#include "database.h"
#include "invoicedocument.h"
#include "invoiceheaderlookups.h"
#include "invoicenumbers.h"
#include "invoiceposting.h"
#include "invoicepostingerror.h"
#include "invoicesettings.h"
#include "invoicevocabulary.h"
#include "ledgerposting.h"
#include "ledgerpostingerror.h"
#include "ledgervocabulary.h"
#include "linearithmetic.h"
#include "materiallist.h"
#include "moneycards.h"
#include "orderconversion.h"
#include "orderrepository.h"
#include "query.h"
#include "recordreads.h"
#include "unitofwork.h"
#include "workorderposting.h"
#include "workorders.h"

namespace nor::translation {

using invoicing::InvoiceHeader;
using invoicing::InvoiceLine;

const QString WorkOrderInvoicing::kAlreadyInvoiced =
    QStringLiteral("Bu Malzeme Listesi Daha Önceden Faturalaştırılmış. Tekrardan Faturalaştırmak İstiyormusunuz ? ");
const QString WorkOrderInvoicing::kQuestion = QStringLiteral("Bu Malzeme Listesini Faturalaştırmak İstiyormusunuz ? ");
const QString WorkOrderInvoicing::kDone = QStringLiteral("İş Emri Faturalaştırıldı.");
const QString WorkOrderInvoicing::kEmptyList = QStringLiteral("Malzeme Listesi Boş. Faturalaştırılacak Malzeme Yok.");
// This text is also stored in DURUMU of the work order, so changing it would leave rows already
// written with the old wording.
const QString WorkOrderInvoicing::kInvoiced = QStringLiteral("FATURALAŞTIRILDI");

namespace {

// Amounts are taken as the list stored them; nothing is recalculated from quantity and price. Only
// the second quantity is derived: MIKTAR 12 with BIRIMCARPANI 6 gives MIKTAR2 2, and with
// BIRIMCARPANI 0 it stays 12 instead of dividing by zero.
InvoiceLine lineOf(const orders::OrderLine& m)
{
    InvoiceLine l;
    l.STOKKODU = m.STOKKODU;
    l.STOKADI = m.STOKADI;
    l.MARKA = m.MARKA;
    l.BIRIM = m.BIRIM;
    l.MIKTAR = m.MIKTAR;
    l.BIRIMFIYATI = m.BIRIMFIYATI;
    l.KDVORANI = m.KDVORANI;
    l.KDVTUTARI = m.KDVTUTARI;
    l.ISKONTOORANI = m.ISKONTOORANI;
    l.ISKONTOTUTARI = m.ISKONTOTUTARI;
    l.ISKONTOORANI2 = m.ISKONTOORANI2;
    l.ISKONTOTUTARI2 = m.ISKONTOTUTARI2;
    l.PARABIRIMI = m.PARABIRIMI;
    l.BURUTTUTAR = m.BURUTTUTAR;
    l.TOPLAMTUTAR = m.TOPLAMTUTAR;
    l.NETTUTAR = m.NETTUTAR;
    l.TUTAR = m.TUTAR;
    l.DOVIZKURU = m.DOVIZKURU;
    l.IKINCIBIRIM = m.IKINCIBIRIM;
    l.BIRIMCARPANI = m.BIRIMCARPANI;
    l.DOVIZLITUTAR = m.DOVIZLITUTAR;
    l.ALISISKONTOOARANI = m.ALISISKONTOOARANI;
    l.ALISBIRIMFIYATI = m.ALISBIRIMFIYATI;
    l.ALISTOPLAMTUTARI = m.ALISTOPLAMTUTARI;
    l.ALISVADEGUN = m.ALISVADEGUN;
    l.ALIMVADETARIHI = m.ALIMVADETARIHI;
    l.GRUPKODU = m.GRUPKODU;
    l.URETICI = m.URETICI;
    l.OZELALAN = m.OZELALAN;
    l.VADEGUNFARKI = m.VADEGUNFARKI;
    l.VADETARIHI = m.VADETARIHI;
    l.SATISVADEGUN = m.SATISVADEGUN;
    l.KARTUTARI = m.KARTUTARI;
    l.KARORANI = m.KARORANI;
    // Not a plain copy like its neighbours: the helper decides the rate from the stored one
    // together with the line's currency.
    l.ALISDOVIZKURU = orders::keptPurchaseRate(m.ALISDOVIZKURU, m.PARABIRIMI);
    // A unit multiplier of 0 leaves the second quantity at the quantity.
    l.MIKTAR2 = m.BIRIMCARPANI == 0.0 ? m.MIKTAR : m.MIKTAR / m.BIRIMCARPANI;
    l.OZELCARPAN1 = 1.0;
    l.OZELCARPAN2 = 1.0;
    l.OZELCARPAN3 = 1.0;
    return l;
}

}  // namespace

// `db` and `tr` are kept as references and must outlive this object. `today` is fixed here, so an
// object kept past midnight goes on dating with the day it was made.
WorkOrderInvoicing::WorkOrderInvoicing(Database& db, Transaction& tr, shell::LoginContext ctx, QDate today)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx)), m_today(today)
{}

// With SIPARISNO "57" and no party number the result is "SRV57". Only a truly empty number counts
// as none: `invoice()` trims before it calls, and another caller must do the same or a blank would
// become the number.
QString WorkOrderInvoicing::invoiceNumber(const orders::OrderHeader& material, const WorkOrderParty& party)
{
    return party.FATURANO.isEmpty() ? QStringLiteral("SRV") + material.SIPARISNO : party.FATURANO;
}

// Who is invoiced comes from `party`, the totals and discounts from the list's header. The totals
// are not summed from `lines`, so header and lines must already belong together.
invoicing::InvoiceDocument WorkOrderInvoicing::document(const orders::OrderHeader& material,
                                                        const QList<orders::OrderLine>& lines,
                                                        const WorkOrderParty& party, const QDate& today)
{
    const QDateTime day(today, QTime(0, 0));
    invoicing::InvoiceDocument d;
    InvoiceHeader& h = d.header;
    h.SIRKETKODU = material.SIRKETKODU;
    // Number and date fall back separately: a party with a number but no valid date keeps its
    // number and is dated today.
    h.FATURATARIHI = party.FATURATARIHI.isValid() ? party.FATURATARIHI : day;
    h.FATURANO = invoiceNumber(material, party);
    h.CARIKOD = party.CARIKOD;
    h.CARIUNVAN = party.CARIUNVAN;
    h.CARIADRES = party.CARIADRES;
    h.ILI = party.ILI;
    h.ILCE = party.ILCE;
    h.VDAIRESI = party.VDAIRESI;
    h.VNO = party.VNO;
    h.SEVKADRESI = party.SEVKADRESI;
    // The due date is `today` even where the party sets another invoice date: dated the 3rd but
    // made on the 10th, the invoice carries the 10th here.
    h.VADETARIHI = day;
    h.FATURATURU = invoicing::kind::kSatis;
    h.FATURADURUMU = invoicing::status::kEski;
    h.IRSALIYEOLUSTUR = QStringLiteral("H");
    h.KILIT = QStringLiteral("H");
    h.ACIKKAPALI = invoicing::payment::kAcik;
    h.IRSALIYETARIHI = material.IRSALIYETARIHI;
    h.IRSALIYEO = material.IRSALIYEO;
    h.ACIKLAMA = material.ACIKLAMA;
    h.OZELKOD = material.OZELKOD;
    h.ISKONTOORANI = material.ISKONTOORANI;
    h.ISKONTOTUTARI = material.ISKONTOTUTARI;
    h.ISKONTO1 = material.ISKONTO1;
    h.ISKONTO2 = material.ISKONTO2;
    h.KDVORANI = material.KDVORANI;
    h.KDVTUTARI = material.KDVTUTARI;
    h.MALZEMETUTARI = material.MALZEMETUTARI;
    h.GENELTOPLAM = material.GENELTOPLAM;
    h.ALISTOPLAMTUTARI = material.ALISTOPLAMTUTARI;
    h.KARTUTARI = material.KARTUTARI;
    h.KARORANI = material.KARORANI;
    h.SIPARISNO = material.SIPARISNO;
    // Trimming serves the test only; a currency that is not blank is copied exactly as stored.
    h.DOVIZPARABIRIMI = material.DOVIZPARABIRIMI.trimmed().isEmpty() ? QStringLiteral("TL") : material.DOVIZPARABIRIMI;
    // Lines keep their order and are not filtered here; the caller removes those that do not
    // belong to the material list.
    for (const orders::OrderLine& m : lines) d.lines << lineOf(m);
    return d;
}

WorkOrderInvoice WorkOrderInvoicing::invoice(qint64 workOrder, const std::optional<TypedInvoiceNumber>& typed)
{
    const QString company = m_ctx.aktifsirketkodu;
    MaterialList list(m_db, m_tr, m_ctx, m_today);
    std::optional<orders::OrderHeader> material = list.header(workOrder);
    if (!material) throw invoicing::InvoicePostingError({kEmptyList});
    QList<orders::OrderLine> lines = list.lines(material->KAYITNO);
    // The kind filter runs before the empty check, so a list holding only lines of other kinds is
    // refused like an empty one.
    lines.removeIf([](const orders::OrderLine& l) { return l.SIPARISTURU != MaterialList::kKind; });
    if (lines.isEmpty()) throw invoicing::InvoicePostingError({kEmptyList});

    WorkOrderParty party;
    {
        Query q(m_db, m_tr);
        q.prepare(
            QStringLiteral("select faturano, faturatarihi, carikod, cariunvan, cozum, ozelkod1, sikayet from "
                           "isprogrami where kayitno = :key and sirketkodu = :company"));
        q.bind(QStringLiteral("key"), workOrder);
        q.bind(QStringLiteral("company"), company);
        q.execute();
        // A work order that is gone or belongs to another company ends in the same refusal as an
        // empty list.
        if (!q.next()) throw invoicing::InvoicePostingError({kEmptyList});
        party.FATURANO = q.value(0).toString().trimmed();
        party.FATURATARIHI = q.value(1).toDateTime();
        party.CARIKOD = q.value(2).toString();
        party.CARIUNVAN = q.value(3).toString();
        party.COZUM = q.value(4).toString();
        party.OZELKOD1 = q.value(5).toString();
        party.SIKAYET = q.value(6).toString();
    }
    // Typed values replace number and date as a pair. A typed empty number therefore leads to the
    // "SRV" number, not back to the one stored on the work order.
    if (typed) {
        party.FATURANO = typed->FATURANO.trimmed();
        party.FATURATARIHI = typed->FATURATARIHI;
    }
    {
        // If several cards share the code, the lowest FIRMA_KODU wins, which keeps the choice
        // stable. Without a card the code and name read from the work order stay and the address
        // fields remain empty.
        Query card(m_db, m_tr);
        card.prepare(
            QStringLiteral("select first 1 carikod, firma_adi, adres, il, ilce, v_dairesi, v_no, sevkadresi "
                           "from firmalar where carikod = :code and sirketkodu = :company order by "
                           "firma_kodu"));
        card.bind(QStringLiteral("code"), party.CARIKOD);
        card.bind(QStringLiteral("company"), company);
        card.execute();
        if (card.next()) {
            party.CARIKOD = card.value(0).toString();
            party.CARIUNVAN = card.value(1).toString();
            party.CARIADRES = card.value(2).toString();
            party.ILI = card.value(3).toString();
            party.ILCE = card.value(4).toString();
            party.VDAIRESI = card.value(5).toString();
            party.VNO = card.value(6).toString();
            party.SEVKADRESI = card.value(7).toString();
        }
    }
    invoicing::InvoiceDocument d = document(*material, lines, party, m_today);
    // The login's company replaces the one copied from the list, so the invoice is written for the
    // same company that the queries here filter on.
    d.header.SIRKETKODU = company;
    // A USD or EURO invoice takes its day's rate, or is refused; never 1.
    invoicing::InvoiceHeaderLookups(m_db, m_tr).requireDayRates(d.header, m_today, m_ctx.dolarkuru, m_ctx.eurokuru);
    // The material list's lines and discount are valued in TL, as the work
    // order charges them; a USD or EURO invoice holds them in its own
    // currency at the rate it took, as an invoice made from a delivery note does.
    invoicing::inInvoiceCurrency(d.header, d.lines);

    WorkOrderInvoice out;
    // Opened only after the list, party and rate checks, so their refusals occur before this unit
    // exists.
    UnitOfWork unit(m_tr);
    // The number by the invoices' rule, under their lock: one in use on another invoice is refused.
    invoicing::InvoiceNumbers(m_db, m_tr, company, invoicing::InvoiceSettings::load(m_db, m_tr, company)).claim(d);
    // Posting gets settings built from an empty parameter set, while the number claim above used
    // the settings loaded for the company.
    invoicing::InvoicePosting posting(m_db, m_tr, {company, m_ctx.kullanici, m_today},
                                      invoicing::InvoiceSettings::fromParameters({}));
    const invoicing::PostingResult posted = posting.faturakaydi(d, {});
    out.invoiceKey = posted.KAYITNO;
    // The account row tells where the invoice came from.
    const auto orNull = [](const QString& v) { return v.isEmpty() ? QVariant() : QVariant(v.left(40)); };
    accounts::LedgerPosting::RowNotes notes;
    notes.evrakdurumu = QVariant(QStringLiteral("İŞ EMRİ"));
    notes.ekaciklama = orNull(party.COZUM);
    notes.ozelkod1 = orNull(party.OZELKOD1);
    notes.ozelkod2 = orNull(party.SIKAYET);
    // The account row is found by company, "FTR" and the invoice key, so this can only run after
    // the posting has returned that key.
    accounts::LedgerPosting(m_db, m_tr, {m_ctx.kullanici, m_today})
        .noteDocument({company, QStringLiteral("FTR"), posted.KAYITNO}, notes);
    material->SONUC = MaterialList::kInvoiced;
    orders::OrderRepository(m_db, m_tr).writeHeader(*material);
    // Read from the document and not from `party`, so that a number or date that was filled in by
    // fallback also reaches the work order. A later run without typed values starts from these.
    out.FATURANO = d.header.FATURANO;
    out.FATURATARIHI = d.header.FATURATARIHI;
    out.FATURAKESILDIMI = QStringLiteral("E");
    out.DURUMU = kInvoiced;
    Query::exec(m_db, m_tr,
                QStringLiteral("update isprogrami set faturano = :number, faturatarihi = :date, faturakesildimi = "
                               ":invoiced, durumu = :state where kayitno = :key and sirketkodu = :company"),
                {{QStringLiteral("number"), out.FATURANO},
                 {QStringLiteral("date"), out.FATURATARIHI},
                 {QStringLiteral("invoiced"), out.FATURAKESILDIMI},
                 {QStringLiteral("state"), out.DURUMU},
                 {QStringLiteral("key"), workOrder},
                 {QStringLiteral("company"), company}});
    // The invoice charges the material now: the work order's own charge of
    // the customer keeps only the rest of its total.
    if (std::optional<columns::RecordValues> job =
            columns::readRecord(m_db, WorkOrders::records(), workOrder, company)) {
        job->key = workOrder;
        // Callers are promised InvoicePostingError for a refusal, so the ledger and cash errors
        // are translated with their messages kept. Each is thrown before the commit, so a refused
        // recharge also stops the invoice posted above.
        try {
            WorkOrderPosting(m_db, m_tr, company, {m_ctx.kullanici, m_today}).post(*job);
        } catch (const accounts::LedgerPostingError& e) {
            throw invoicing::InvoicePostingError(e.problems());
        } catch (const cashbank::BookPostingError& e) {
            throw invoicing::InvoicePostingError(e.problems());
        } catch (const cashbank::MoneyRefusal& e) {
            throw invoicing::InvoicePostingError({e.message()});
        }
    }
    // Must stay after the recharge: committing earlier could leave the customer charged by the
    // invoice and by the work order for the same material.
    unit.commit();
    return out;
}

}  // namespace nor::translation
