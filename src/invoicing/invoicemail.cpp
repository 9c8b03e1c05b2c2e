/*
 * Turns a stored invoice into hand-over records for mail and SMS; it reads the database and sends
 * nothing itself. A mail is built in two steps: faturamailgonderme fills recipient, subject and
 * text, and attachPdf can then print the same key to a PDF and record its path in that mail. The
 * invoice is read anew by company and key through the transaction given to the constructor, so
 * edits not yet stored do not show up. The line count is the exception: it is the caller's text.
 */
#include "invoicemail.h"

#include "database.h"
#include "displayformat.h"
#include "invoicerepository.h"
#include "invoicesms.h"
#include "query.h"
#include "reportdocument.h"
#include "reportexporter.h"
#include "sqltext.h"
#include "transaction.h"

#include <QDir>
#include <QRegularExpression>

namespace nor::invoicing {

const QString InvoiceMail::kSubject = QStringLiteral("Fatura Bilgisi");

namespace {

// An invalid date gives empty text, so the summary keeps the label with nothing after it.
QString shown(const QDateTime& d)
{
    return d.isValid() ? displayformat::formatDate(d.date()) : QString();
}
QString shown(double v)
{
    return displayformat::formatValue(v);
}

}  // namespace

InvoiceMail::InvoiceMail(Database& db, Transaction& tr, shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx))
{}

QString InvoiceMail::summary(const InvoiceDocument& doc, const QString& lineCount)
{
    const InvoiceHeader& h = doc.header;
    // Header labels are padded to 16 characters before the colon so the values line up in a
    // fixed-width font; a new label should keep that width.
    QStringList s{h.FATURATURU,
                  QStringLiteral(" "),
                  QStringLiteral("Fatura No       : ") + h.FATURANO,
                  QStringLiteral("Fatura Tarihi   : ") + shown(h.FATURATARIHI),
                  QStringLiteral("Cari Unvan      : ") + h.CARIUNVAN,
                  QStringLiteral("Acik/Kapali     : ") + h.ACIKKAPALI,
                  QStringLiteral("Vade Tarihi     : ") + shown(h.VADETARIHI),
                  QStringLiteral("Irsaliye Tarihi : ") + shown(h.IRSALIYETARIHI),
                  QStringLiteral("Irsaliye No     : ") + h.IRSALIYEO,
                  QStringLiteral("Aciklama        : ") + h.ACIKLAMA,
                  QStringLiteral("Ozel Kod        : ") + h.OZELKOD,
                  QStringLiteral(" - - - - - - - - - - - - - - - - - - - - - - -  "),
                  QStringLiteral("MALZEME ADI-MIKTAR-BIRIM-BIRIM FIYAT")};
    const QString gap(5, QLatin1Char(' '));
    // The order of the parts must match the column caption that closes the list above.
    for (const InvoiceLine& l : doc.lines)
        s << l.STOKADI + gap + shown(l.MIKTAR) + gap + l.BIRIM + gap + shown(l.BIRIMFIYATI);
    // The count is printed as passed in and not derived from doc.lines, so the two agree only if
    // the caller keeps them so.
    s << QStringLiteral(" ") << QStringLiteral("Kalem Adedi    : ") + lineCount
      << QStringLiteral(" - - - - - - - - - - - - - - - - - - - - - - - ")
      << QStringLiteral("Toplam Tutar    : ") + shown(h.MALZEMETUTARI)
      << QStringLiteral("İskonto Tutarı  : ") + shown(h.ISKONTO2)
      << QStringLiteral("Kdv Tutarı      : ") + shown(h.KDVTUTARI)
      << QStringLiteral("Genel Toplam    : ") + shown(h.GENELTOPLAM)
      << QStringLiteral(" - - - - - - - - - - - - - - - - - - - - - - -") << QStringLiteral(" ")
      << QStringLiteral("Bilgilerinize Sunarız.  ") << QStringLiteral(" ");
    return s.join(QLatin1Char('\n'));
}

std::optional<messaging::EmailHandOver> InvoiceMail::faturamailgonderme(qint64 key, const QString& lineCount)
{
    const std::optional<InvoiceDocument> doc = InvoiceRepository(m_db, m_tr).document(m_ctx.aktifsirketkodu, key);
    if (!doc) return std::nullopt;
    Query q(m_db, m_tr);
    // Ordering by firma_kodu makes the choice repeatable should several cards share the code.
    q.prepare(
        QStringLiteral("select first 1 firma_adi, e_mail from firmalar where carikod = :c and sirketkodu = :s order "
                       "by firma_kodu"));
    q.bind(QStringLiteral("c"), shell::sqlValue(doc->header.CARIKOD));
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    q.execute();
    QString name;
    messaging::EmailHandOver mail;
    // Without a matching card the name and address stay empty and the mail is still returned, its
    // greeting ending after "Sayın ".
    if (q.next()) {
        name = q.value(0).toString();
        mail.Edit5 = q.value(1).toString().trimmed();
    }
    mail.Edit6 = kSubject;
    mail.Memo2 = QStringList{QStringLiteral("Sayın ") + name, QStringLiteral(" "), summary(*doc, lineCount),
                             m_ctx.sirketunvani, m_ctx.sirketadresi}
                     .join(QLatin1Char('\n'));
    return mail;
}

QString InvoiceMail::attachPdf(messaging::EmailHandOver& mail, qint64 key, const InvoicePrintOptions& options,
                               const QString& folder)
{
    InvoicePrints prints(m_db, m_tr, m_ctx);
    const std::unique_ptr<InvoicePrint> print = prints.print(InvoiceLayout::Main, key, options);
    // An empty path tells the caller that nothing was printed; the mail is left as it was.
    if (!print) return {};
    QString number = prints.header(key)->FATURANO;
    // A slash in the number would otherwise read as a folder: "A/2024 15" becomes "A_2024_15" and
    // the file "Fatura_A_2024_15.pdf".
    number.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    const QString path = QDir(folder).filePath(QStringLiteral("Fatura_") + number + QStringLiteral(".pdf"));
    const auto document = print->report.prepare();
    ReportExporter::pdf(*document, path, print->report.title());
    // Set only after the export has returned, so a throwing export leaves the mail's attachment
    // path unchanged.
    mail.attachmentPath = path;
    return path;
}

// Loads the header alone, since neither the numbers nor the text need the invoice lines.
std::optional<messaging::SmsHandOver> InvoiceMail::smsgonder(qint64 key)
{
    const std::optional<InvoiceHeader> h = InvoiceRepository(m_db, m_tr).header(m_ctx.aktifsirketkodu, key);
    if (!h) return std::nullopt;
    const InvoiceSms sms = invoiceSms(m_db, m_tr, m_ctx.aktifsirketkodu, *h);
    messaging::SmsHandOver out;
    out.edt_cepnolari = sms.numbers.join(QLatin1Char(';'));
    out.Memo3 = sms.text;
    return out;
}

}  // namespace nor::invoicing
