#include "invoicedeliverynote.h"

#include "database.h"
#include "invoicevocabulary.h"
#include "query.h"
#include "rowcolumns.h"
#include "sqltext.h"
#include "transaction.h"

namespace nor::invoicing {
namespace {

using columns::dateValue;

const QString kLink =
    QStringLiteral(" where evrakkayitno = :evrakkayitno and sirketkodu = :sirketkodu and evrakcinsi = :evrakcinsi");

QVariantHash linkParams(qint64 invoiceKey, const QString& company)
{
    return {{QStringLiteral("evrakkayitno"), static_cast<double>(invoiceKey)},
            {QStringLiteral("sirketkodu"), shell::sqlValue(company)},
            {QStringLiteral("evrakcinsi"), kDocumentKind}};
}

using H = InvoiceHeader;
using L = InvoiceLine;

/// The delivery note's header columns copied from the invoice's header (`IOZELGRUBU` from `FOZELGRUBU`).
const columns::RowColumns<H>& headerColumns()
{
    static const columns::RowColumns<H> c{
        {
            {"FATURANO", &H::FATURANO, 15},
            {"CARIKOD", &H::CARIKOD, 10},
            {"IRSALIYEO", &H::IRSALIYEO, 15},
            {"ACIKLAMA", &H::ACIKLAMA, 40},
            {"OZELKOD", &H::OZELKOD, 25},
            {"CARIUNVAN", &H::CARIUNVAN, 60},
            {"CARIADRES", &H::CARIADRES, 70},
            {"ACIKKAPALI", &H::ACIKKAPALI, 10},
            {"VDAIRESI", &H::VDAIRESI, 20},
            {"VNO", &H::VNO, 20},
            {"MUHASEBEKODU", &H::MUHASEBEKODU, 15},
            {"DOVIZPARABIRIMI", &H::DOVIZPARABIRIMI, 5},
            {"SATISTEMSILCISI", &H::SATISTEMSILCISI, 15},
            {"IOZELGRUBU", &H::FOZELGRUBU, 20},
            {"ODEMESEKLI", &H::ODEMESEKLI, 10},
            {"KILIT", &H::KILIT, 1},
            {"SIPARISNO", &H::SIPARISNO, 20},
            {"SEVKADRESI", &H::SEVKADRESI, 100},
            {"DEPOKODU", &H::DEPOKODU, 10},
        },
        {
            {"ISKONTOORANI", &H::ISKONTOORANI},
            {"ISKONTOTUTARI", &H::ISKONTOTUTARI},
            {"KDVTUTARI", &H::KDVTUTARI},
            {"MALZEMETUTARI", &H::MALZEMETUTARI},
            {"GENELTOPLAM", &H::GENELTOPLAM},
            {"ISKONTO1", &H::ISKONTO1},
            {"ISKONTO2", &H::ISKONTO2},
            {"ALISTOPLAMTUTARI", &H::ALISTOPLAMTUTARI},
            {"KARTUTARI", &H::KARTUTARI},
            {"KARORANI", &H::KARORANI},
            {"VADELITUTAR", &H::VADELITUTAR},
            {"VADEGUNFARKI", &H::VADEGUNFARKI},
            {"VADETUTARFARKI", &H::VADETUTARFARKI},
            {"DOVIZLITURAR", &H::DOVIZLITURAR},
            {"ISTENENKARORANI", &H::ISTENENKARORANI},
            {"ISTENENISKONTOORANI", &H::ISTENENISKONTOORANI},
            {"USDKURU", &H::USDKURU},
            {"EUROKURU", &H::EUROKURU},
        },
        {
            {"KDVORANI", &H::KDVORANI},
        },
        {
            {"FATURATARIHI", &H::FATURATARIHI},
            {"IRSALIYETARIHI", &H::IRSALIYETARIHI},
            {"VADETARIHI", &H::VADETARIHI},
            {"ALIMVADETARIHI", &H::ALIMVADETARIHI},
        },
    };
    return c;
}

/// The delivery note's line columns copied from the invoice's lines.
const columns::RowColumns<L>& lineColumns()
{
    static const columns::RowColumns<L> c{
        {
            {"STOKKODU", &L::STOKKODU, 25},
            {"STOKADI", &L::STOKADI, 50},
            {"MARKA", &L::MARKA, 20},
            {"BIRIM", &L::BIRIM, 10},
            {"PARABIRIMI", &L::PARABIRIMI, 5},
            {"IKINCIBIRIM", &L::IKINCIBIRIM, 5},
            {"DEPOKODU", &L::DEPOKODU, 10},
            {"GRUPKODU", &L::GRUPKODU, 20},
            {"URETICI", &L::URETICI, 25},
            {"OZELALAN", &L::OZELALAN, 10},
            {"BARKODKODU", &L::BARKODKODU, 20},
            {"RENK", &L::RENK, 15},
            {"MODEL", &L::MODEL, 20},
            {"CARIUNVAN", &L::CARIUNVAN, 60},
            {"SIPARISNO", &L::SIPARISNO, 15},
            {"ILI", &L::ILI, 20},
            {"ILCE", &L::ILCE, 20},
            {"SATISTEMSILCISI", &L::SATISTEMSILCISI, 15},
            {"STOKTURU", &L::STOKTURU, 25},
        },
        {
            {"MIKTAR", &L::MIKTAR},
            {"BIRIMFIYATI", &L::BIRIMFIYATI},
            {"KDVORANI", &L::KDVORANI},
            {"KDVTUTARI", &L::KDVTUTARI},
            {"ISKONTOORANI", &L::ISKONTOORANI},
            {"ISKONTOTUTARI", &L::ISKONTOTUTARI},
            {"BURUTTUTAR", &L::BURUTTUTAR},
            {"TOPLAMTUTAR", &L::TOPLAMTUTAR},
            {"NETTUTAR", &L::NETTUTAR},
            {"TUTAR", &L::TUTAR},
            {"DOVIZKURU", &L::DOVIZKURU},
            {"MIKTAR2", &L::MIKTAR2},
            {"BIRIMCARPANI", &L::BIRIMCARPANI},
            {"DOVIZLITUTAR", &L::DOVIZLITUTAR},
            {"OZELCARPAN1", &L::OZELCARPAN1},
            {"OZELCARPAN2", &L::OZELCARPAN2},
            {"OZELCARPAN3", &L::OZELCARPAN3},
            {"OZELTOPLAM", &L::OZELTOPLAM},
            {"OTV", &L::OTV},
            {"BIRIMAGIRLIK", &L::BIRIMAGIRLIK},
        },
        {},
        {},
    };
    return c;
}

/// An insert of the copied columns and the note's own, named in `own`.
QString insertStatement(const QString& table, QStringList own, const QStringList& copied)
{
    own << copied;
    QStringList params;
    for (const QString& n : own) params << QLatin1Char(':') + n;
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(table, own.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
}

const QStringList kHeaderOwn{QStringLiteral("KAYITNO"),        QStringLiteral("SIRKETKODU"),
                             QStringLiteral("EVRAKKAYITNO"),   QStringLiteral("EVRAKCINSI"),
                             QStringLiteral("IRSALIYEDURUMU"), QStringLiteral("IRSALIYETURU"),
                             QStringLiteral("KULLANICI"),      QStringLiteral("DEGISTIRMETARIHI")};
const QStringList kLineOwn{
    QStringLiteral("KAYITNO"),      QStringLiteral("SIRKETKODU"),     QStringLiteral("IRSALIYEKAYITNO"),
    QStringLiteral("IRSALIYENO"),   QStringLiteral("IRSALIYETARIHI"), QStringLiteral("CARIKOD"),
    QStringLiteral("IRSALIYETURU"), QStringLiteral("KULLANICI"),      QStringLiteral("DEGISTIRMETARIHI")};

}  // namespace

InvoiceDeliveryNote::InvoiceDeliveryNote(Database& db, Transaction& tr, InvoiceContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

QString InvoiceDeliveryNote::irsaliyeTuru(const QString& faturaTuru)
{
    if (faturaTuru == kind::kSatis) return QStringLiteral("SATIŞ İRSALİYESİ");
    if (faturaTuru == kind::kSatisIade) return QStringLiteral("SATIŞ İADE İRSALİYESİ");
    if (faturaTuru == kind::kAlim) return QStringLiteral("ALIM İRSALİYESİ");
    if (faturaTuru == kind::kAlimIade) return QStringLiteral("ALIM İADE İRSALİYESİ");
    return {};
}

std::optional<qint64> InvoiceDeliveryNote::irsaliyeolustur(const InvoiceDocument& invoice)
{
    const InvoiceHeader& h = invoice.header;
    if (shell::sqlValue(h.ACIKLAMA).toString() == kTopluIrsaliye) return std::nullopt;

    const QString type = irsaliyeTuru(h.FATURATURU);
    const qint64 key = m_db.genId(m_tr, QStringLiteral("AUTOINCIRSALIYE"));
    Query q(m_db, m_tr);
    q.prepare(insertStatement(QStringLiteral("irsaliye"), kHeaderOwn, headerColumns().names()));
    q.bind(QStringLiteral("KAYITNO"), key);
    q.bind(QStringLiteral("SIRKETKODU"), shell::sqlValue(m_context.sirketkodu));
    q.bind(QStringLiteral("EVRAKKAYITNO"), static_cast<double>(h.KAYITNO));
    q.bind(QStringLiteral("EVRAKCINSI"), kDocumentKind);
    q.bind(QStringLiteral("IRSALIYEDURUMU"), QStringLiteral("ESKİ İRSALİYE"));
    q.bind(QStringLiteral("IRSALIYETURU"), storedText(type, 40));
    q.bind(QStringLiteral("KULLANICI"), storedText(m_context.kullanici, 10));
    q.bind(QStringLiteral("DEGISTIRMETARIHI"), m_context.today);
    headerColumns().bind(q, h);
    q.execute();

    Query line(m_db, m_tr);
    line.prepare(insertStatement(QStringLiteral("irsaliyehareketi"), kLineOwn, lineColumns().names()));
    for (const InvoiceLine& l : invoice.lines) {
        line.bind(QStringLiteral("KAYITNO"), m_db.genId(m_tr, QStringLiteral("AUTOINCIRSALIYEHAREKETI")));
        line.bind(QStringLiteral("SIRKETKODU"), shell::sqlValue(m_context.sirketkodu));
        line.bind(QStringLiteral("IRSALIYEKAYITNO"), static_cast<double>(key));
        line.bind(QStringLiteral("IRSALIYENO"), storedText(h.IRSALIYEO, 15));
        line.bind(QStringLiteral("IRSALIYETARIHI"), dateValue(h.IRSALIYETARIHI));
        line.bind(QStringLiteral("CARIKOD"), storedText(h.CARIKOD, 10));
        line.bind(QStringLiteral("IRSALIYETURU"), storedText(type, 30));
        line.bind(QStringLiteral("KULLANICI"), storedText(m_context.kullanici, 10));
        line.bind(QStringLiteral("DEGISTIRMETARIHI"), m_context.today);
        lineColumns().bind(line, l);
        line.execute();
    }
    return key;
}

QList<columns::ColumnList> InvoiceDeliveryNote::columnWidths()
{
    return {headerColumns().widths(QStringLiteral("IRSALIYE")),
            lineColumns().widths(QStringLiteral("IRSALIYEHAREKETI"))};
}

QList<qint64> InvoiceDeliveryNote::notesOfInvoice(qint64 invoiceKey)
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select kayitno from irsaliye") + kLink + QStringLiteral(" order by kayitno"));
    const QVariantHash params = linkParams(invoiceKey, m_context.sirketkodu);
    q.bindAll(params);
    q.execute();
    QList<qint64> keys;
    while (q.next()) keys << q.value(0).toLongLong();
    return keys;
}

int InvoiceDeliveryNote::removeFromInvoice(qint64 invoiceKey)
{
    const QList<qint64> notes = notesOfInvoice(invoiceKey);
    for (qint64 note : notes)
        Query::exec(m_db, m_tr,
                    QStringLiteral("delete from irsaliyehareketi where irsaliyekayitno = :irsaliyekayitno and "
                                   "sirketkodu = :sirketkodu"),
                    {{QStringLiteral("irsaliyekayitno"), static_cast<double>(note)},
                     {QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu)}});
    Query::exec(m_db, m_tr, QStringLiteral("delete from irsaliye") + kLink,
                linkParams(invoiceKey, m_context.sirketkodu));
    return static_cast<int>(notes.size());
}

int InvoiceDeliveryNote::markCancelled(qint64 invoiceKey)
{
    QVariantHash params = linkParams(invoiceKey, m_context.sirketkodu);
    params.insert(QStringLiteral("irsaliyedurumu"), status::kIptal);
    params.insert(QStringLiteral("degistirmetarihi"), m_context.today);
    params.insert(QStringLiteral("kullanici"), storedText(m_context.kullanici, 10));
    return static_cast<int>(Query::exec(m_db, m_tr,
                                        QStringLiteral("update irsaliye set irsaliyedurumu = :irsaliyedurumu, "
                                                       "degistirmetarihi = :degistirmetarihi, kullanici = :kullanici") +
                                            kLink,
                                        params));
}

}  // namespace nor::invoicing
