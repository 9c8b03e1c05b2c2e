/*
 * Makes new invoices out of a stored one in three steps: freshCopy reads and resets it, the public
 * method adjusts number, kind or lines, and store writes the result. The adjustments happen in
 * memory, so an error before store leaves the database untouched. Reading uses the object's own
 * database, while store takes its target as arguments, which lets one path serve copies into
 * another company's database.
 */
#include "invoicecopies.h"

#include "database.h"
#include "dberror.h"
#include "documenttotals.h"
#include "invoicerepository.h"
#include "invoicevocabulary.h"
#include "unitofwork.h"

namespace nor::invoicing {

namespace {

/// `FATURA.FATURANO` is 15 characters wide.
constexpr int kNumberWidth = 15;

}  // namespace

const QString InvoiceCopies::kSaveFirst = QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin.");
const QString InvoiceCopies::kPrefixNote = QStringLiteral(
    "Seçtiğiniz şirket şuan kullandığınız şirket olduğundan fatura numarasının başına K harfi eklenecektir.");
const QString InvoiceCopies::kCopyQuestion = QStringLiteral("Bu Faturanın Kopyasını Oluşturmak İstiyor musunuz ? ");
// The text names the limit itself and must change together with kNumberWidth.
const QString InvoiceCopies::kNumberTooLong = QStringLiteral(
    "Kopyanın Fatura Numarası 15 Karakteri Geçiyor. Önce Faturanın Numarasını Kısaltın. Kopya Oluşturulmadı.");

QString InvoiceCopies::copiedToCompany(const QString& company)
{
    return QStringLiteral("Kaydın Kopyası ") + company +
           QStringLiteral(
               " Şirketinde Oluşturuldu.Kaydın Tamamlanması için Kopyalanan Şirkette Değiştir/Kaydet "
               "İşlemi Yapın.");
}

// The missing right is reported first, whatever the state of the invoice. An unlocked invoice
// counts as not yet saved.
QString InvoiceCopies::refusal(const shell::Rights& rights, bool hasInvoice, bool locked)
{
    if (!rights.has(shell::Right::YENIKAYIT)) return shell::refusal::kNotAuthorised;
    if (!hasInvoice || !locked) return kSaveFirst;
    return {};
}

// Not its own inverse: kGider becomes kSatis, and reversing that gives kAlim.
QString InvoiceCopies::reverseKind(const QString& kind)
{
    return kind == kind::kSatis ? kind::kAlim : kind::kSatis;
}

InvoiceCopies::InvoiceCopies(Database& db, Transaction& tr, InvoiceContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

// Reads from the context's company; the company passed in is only written into the copy.
InvoiceDocument InvoiceCopies::freshCopy(qint64 key, const QString& company) const
{
    const std::optional<InvoiceDocument> stored = InvoiceRepository(m_db, m_tr).document(m_context.sirketkodu, key);
    if (!stored) throw DbError(QStringLiteral("Fatura bulunamadı."));
    InvoiceDocument copy = *stored;
    const QDateTime today(m_context.today, QTime(0, 0));
    InvoiceHeader& h = copy.header;
    // A copy is a new invoice of its own: nothing of the original's postings,
    // print, lock or source document follows it; its save links it again.
    h.KAYITNO = 0;
    h.SIRKETKODU = company;
    h.KULLANICI = m_context.kullanici;
    h.DEGISTIRMETARIHI = today;
    h.FATURADURUMU = status::kYeni;
    h.KILIT = QStringLiteral("H");
    h.EVRAKCINSI = kDocumentKind;
    h.EVRAKKAYITNO = 0.0;
    h.GMFISNO.clear();
    h.GM.clear();
    h.FYAZILDI.clear();
    h.TUTARYAZISI.clear();
    h.FKAPANDIMI.clear();
    for (InvoiceLine& l : copy.lines) {
        l.KAYITNO = 0;
        l.FATURAKAYITNO = 0.0;
        l.SIRKETKODU = company;
        l.DEGISTIRMETARIHI = today;
        l.orderLineKey = 0;
    }
    return copy;
}

// A number of 13 characters becomes 15 and fits; one of 14 becomes 16 and throws. Copying a copy
// adds the prefix again.
void InvoiceCopies::prefixNumber(InvoiceDocument& copy)
{
    const QString number = kCopyPrefix + copy.header.FATURANO;
    // A number cut to its column would no longer say which invoice it copies.
    if (number.size() > kNumberWidth) throw DbError(kNumberTooLong);
    copy.header.FATURANO = number;
}

qint64 InvoiceCopies::store(InvoiceDocument& copy, Database& db, Transaction& tr) const
{
    UnitOfWork unit(tr);
    InvoiceRepository repository(db, tr);
    repository.writeHeader(copy.header);
    // Number and kind may have changed in the header since the lines were read, so they are
    // carried over here; otherwise the lines would keep the original's.
    for (InvoiceLine& l : copy.lines) {
        l.FATURANO = copy.header.FATURANO;
        l.FATURATURU = copy.header.FATURATURU;
    }
    repository.writeLines(copy.header, copy.lines);
    unit.commit();
    return copy.header.KAYITNO;
}

qint64 InvoiceCopies::fullCopy(qint64 key)
{
    InvoiceDocument copy = freshCopy(key, m_context.sirketkodu);
    prefixNumber(copy);
    for (InvoiceLine& l : copy.lines) l.KULLANICI = m_context.kullanici;
    return store(copy, m_db, m_tr);
}

qint64 InvoiceCopies::headerCopy(qint64 key)
{
    InvoiceDocument copy = freshCopy(key, m_context.sirketkodu);
    prefixNumber(copy);
    // Must precede the totals, which would otherwise still count the original's lines.
    copy.lines.clear();
    // Without lines it has no amounts: the totals are those of no line.
    toplama1(copy.header, copy.lines);
    return store(copy, m_db, m_tr);
}

qint64 InvoiceCopies::reverseCopy(qint64 key)
{
    InvoiceDocument copy = freshCopy(key, m_context.sirketkodu);
    prefixNumber(copy);
    // Set before the loop, which tests the new kind. A purchase line with a unit price of 80
    // becomes a sale line with 80 as its purchase price.
    copy.header.FATURATURU = reverseKind(copy.header.FATURATURU);
    for (InvoiceLine& l : copy.lines) {
        l.KULLANICI = m_context.kullanici;
        // What was bought becomes the purchase cost of the sale.
        if (copy.header.FATURATURU == kind::kSatis) l.ALISBIRIMFIYATI = l.BIRIMFIYATI;
    }
    return store(copy, m_db, m_tr);
}

qint64 InvoiceCopies::copyToCompany(qint64 key, const QString& target, Database& targetDb, Transaction& targetTr)
{
    InvoiceDocument copy = freshCopy(key, target);
    // Only a copy within the same company needs another number to be told apart from its original.
    if (target == m_context.sirketkodu) prefixNumber(copy);
    return store(copy, targetDb, targetTr);
}

}  // namespace nor::invoicing
