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
using columns::storedText;

const QString kLink =
    QStringLiteral(" where evrakkayitno = :evrakkayitno and sirketkodu = :sirketkodu and evrakcinsi = :evrakcinsi");

QVariantHash linkParams(qint64 invoiceKey, const QString& company)
{
    return {{QStringLiteral("evrakkayitno"), static_cast<double>(invoiceKey)},
            {QStringLiteral("sirketkodu"), shell::sqlValue(company)},
            {QStringLiteral("evrakcinsi"), kDocumentKind}};
}

const QString kInsertHeader = QStringLiteral(
    "insert into irsaliye (kayitno, sirketkodu, faturano, faturatarihi, carikod, irsaliyeo, irsaliyetarihi, aciklama, "
    "ozelkod, cariunvan, cariadres, acikkapali, iskontoorani, iskontotutari, kdvorani, kdvtutari, malzemetutari, "
    "geneltoplam, evrakkayitno, evrakcinsi, vdairesi, vno, iskonto1, iskonto2, vadetarihi, muhasebekodu, "
    "alistoplamtutari, kartutari, karorani, alimvadetarihi, vadelitutar, vadegunfarki, vadetutarfarki, dovizliturar, "
    "istenenkarorani, isteneniskontoorani, dovizparabirimi, satistemsilcisi, iozelgrubu, odemesekli, kilit, siparisno, "
    "sevkadresi, usdkuru, eurokuru, depokodu, irsaliyedurumu, irsaliyeturu, kullanici, degistirmetarihi) values ("
    ":kayitno, :sirketkodu, :faturano, :faturatarihi, :carikod, :irsaliyeo, :irsaliyetarihi, :aciklama, :ozelkod, "
    ":cariunvan, :cariadres, :acikkapali, :iskontoorani, :iskontotutari, :kdvorani, :kdvtutari, :malzemetutari, "
    ":geneltoplam, :evrakkayitno, :evrakcinsi, :vdairesi, :vno, :iskonto1, :iskonto2, :vadetarihi, :muhasebekodu, "
    ":alistoplamtutari, :kartutari, :karorani, :alimvadetarihi, :vadelitutar, :vadegunfarki, :vadetutarfarki, "
    ":dovizliturar, :istenenkarorani, :isteneniskontoorani, :dovizparabirimi, :satistemsilcisi, :iozelgrubu, "
    ":odemesekli, :kilit, :siparisno, :sevkadresi, :usdkuru, :eurokuru, :depokodu, :irsaliyedurumu, :irsaliyeturu, "
    ":kullanici, :degistirmetarihi)");

const QString kInsertLine = QStringLiteral(
    "insert into irsaliyehareketi (kayitno, sirketkodu, irsaliyekayitno, irsaliyeno, irsaliyetarihi, carikod, "
    "irsaliyeturu, stokkodu, stokadi, marka, miktar, birim, birimfiyati, kdvorani, kdvtutari, iskontoorani, "
    "iskontotutari, parabirimi, buruttutar, toplamtutar, nettutar, tutar, dovizkuru, miktar2, ikincibirim, "
    "birimcarpani, dovizlitutar, depokodu, grupkodu, uretici, ozelalan, ozelcarpan1, ozelcarpan2, ozelcarpan3, "
    "ozeltoplam, barkodkodu, renk, model, cariunvan, siparisno, otv, ili, ilce, satistemsilcisi, birimagirlik, "
    "stokturu, kullanici, degistirmetarihi) values (:kayitno, :sirketkodu, :irsaliyekayitno, :irsaliyeno, "
    ":irsaliyetarihi, :carikod, :irsaliyeturu, :stokkodu, :stokadi, :marka, :miktar, :birim, :birimfiyati, "
    ":kdvorani, :kdvtutari, :iskontoorani, :iskontotutari, :parabirimi, :buruttutar, :toplamtutar, :nettutar, "
    ":tutar, :dovizkuru, :miktar2, :ikincibirim, :birimcarpani, :dovizlitutar, :depokodu, :grupkodu, :uretici, "
    ":ozelalan, :ozelcarpan1, :ozelcarpan2, :ozelcarpan3, :ozeltoplam, :barkodkodu, :renk, :model, :cariunvan, "
    ":siparisno, :otv, :ili, :ilce, :satistemsilcisi, :birimagirlik, :stokturu, :kullanici, :degistirmetarihi)");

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
    q.prepare(kInsertHeader);
    q.bind(QStringLiteral("kayitno"), key);
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu));
    q.bind(QStringLiteral("faturano"), storedText(h.FATURANO, 15));
    q.bind(QStringLiteral("faturatarihi"), dateValue(h.FATURATARIHI));
    q.bind(QStringLiteral("carikod"), storedText(h.CARIKOD, 10));
    q.bind(QStringLiteral("irsaliyeo"), storedText(h.IRSALIYEO, 15));
    q.bind(QStringLiteral("irsaliyetarihi"), dateValue(h.IRSALIYETARIHI));
    q.bind(QStringLiteral("aciklama"), storedText(h.ACIKLAMA, 40));
    q.bind(QStringLiteral("ozelkod"), storedText(h.OZELKOD, 25));
    q.bind(QStringLiteral("cariunvan"), storedText(h.CARIUNVAN, 60));
    q.bind(QStringLiteral("cariadres"), storedText(h.CARIADRES, 70));
    q.bind(QStringLiteral("acikkapali"), storedText(h.ACIKKAPALI, 10));
    q.bind(QStringLiteral("iskontoorani"), h.ISKONTOORANI);
    q.bind(QStringLiteral("iskontotutari"), h.ISKONTOTUTARI);
    q.bind(QStringLiteral("kdvorani"), h.KDVORANI ? QVariant(*h.KDVORANI) : QVariant());
    q.bind(QStringLiteral("kdvtutari"), h.KDVTUTARI);
    q.bind(QStringLiteral("malzemetutari"), h.MALZEMETUTARI);
    q.bind(QStringLiteral("geneltoplam"), h.GENELTOPLAM);
    q.bind(QStringLiteral("evrakkayitno"), static_cast<double>(h.KAYITNO));
    q.bind(QStringLiteral("evrakcinsi"), kDocumentKind);
    q.bind(QStringLiteral("vdairesi"), storedText(h.VDAIRESI, 20));
    q.bind(QStringLiteral("vno"), storedText(h.VNO, 20));
    q.bind(QStringLiteral("iskonto1"), h.ISKONTO1);
    q.bind(QStringLiteral("iskonto2"), h.ISKONTO2);
    q.bind(QStringLiteral("vadetarihi"), dateValue(h.VADETARIHI));
    q.bind(QStringLiteral("muhasebekodu"), storedText(h.MUHASEBEKODU, 15));
    q.bind(QStringLiteral("alistoplamtutari"), h.ALISTOPLAMTUTARI);
    q.bind(QStringLiteral("kartutari"), h.KARTUTARI);
    q.bind(QStringLiteral("karorani"), h.KARORANI);
    q.bind(QStringLiteral("alimvadetarihi"), dateValue(h.ALIMVADETARIHI));
    q.bind(QStringLiteral("vadelitutar"), h.VADELITUTAR);
    q.bind(QStringLiteral("vadegunfarki"), h.VADEGUNFARKI);
    q.bind(QStringLiteral("vadetutarfarki"), h.VADETUTARFARKI);
    q.bind(QStringLiteral("dovizliturar"), h.DOVIZLITURAR);
    q.bind(QStringLiteral("istenenkarorani"), h.ISTENENKARORANI);
    q.bind(QStringLiteral("isteneniskontoorani"), h.ISTENENISKONTOORANI);
    q.bind(QStringLiteral("dovizparabirimi"), storedText(h.DOVIZPARABIRIMI, 5));
    q.bind(QStringLiteral("satistemsilcisi"), storedText(h.SATISTEMSILCISI, 15));
    q.bind(QStringLiteral("iozelgrubu"), storedText(h.FOZELGRUBU, 20));
    q.bind(QStringLiteral("odemesekli"), storedText(h.ODEMESEKLI, 10));
    q.bind(QStringLiteral("kilit"), storedText(h.KILIT, 1));
    q.bind(QStringLiteral("siparisno"), storedText(h.SIPARISNO, 20));
    q.bind(QStringLiteral("sevkadresi"), storedText(h.SEVKADRESI, 100));
    q.bind(QStringLiteral("usdkuru"), h.USDKURU);
    q.bind(QStringLiteral("eurokuru"), h.EUROKURU);
    q.bind(QStringLiteral("depokodu"), storedText(h.DEPOKODU, 10));
    q.bind(QStringLiteral("irsaliyedurumu"), QStringLiteral("ESKİ İRSALİYE"));
    q.bind(QStringLiteral("irsaliyeturu"), storedText(type, 40));
    q.bind(QStringLiteral("kullanici"), storedText(m_context.kullanici, 10));
    q.bind(QStringLiteral("degistirmetarihi"), m_context.today);
    q.execute();

    Query line(m_db, m_tr);
    line.prepare(kInsertLine);
    for (const InvoiceLine& l : invoice.lines) {
        line.bind(QStringLiteral("kayitno"), m_db.genId(m_tr, QStringLiteral("AUTOINCIRSALIYEHAREKETI")));
        line.bind(QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu));
        line.bind(QStringLiteral("irsaliyekayitno"), static_cast<double>(key));
        line.bind(QStringLiteral("irsaliyeno"), storedText(h.IRSALIYEO, 15));
        line.bind(QStringLiteral("irsaliyetarihi"), dateValue(h.IRSALIYETARIHI));
        line.bind(QStringLiteral("carikod"), storedText(h.CARIKOD, 10));
        line.bind(QStringLiteral("irsaliyeturu"), storedText(type, 30));
        line.bind(QStringLiteral("stokkodu"), storedText(l.STOKKODU, 25));
        line.bind(QStringLiteral("stokadi"), storedText(l.STOKADI, 50));
        line.bind(QStringLiteral("marka"), storedText(l.MARKA, 20));
        line.bind(QStringLiteral("miktar"), l.MIKTAR);
        line.bind(QStringLiteral("birim"), storedText(l.BIRIM, 10));
        line.bind(QStringLiteral("birimfiyati"), l.BIRIMFIYATI);
        line.bind(QStringLiteral("kdvorani"), l.KDVORANI);
        line.bind(QStringLiteral("kdvtutari"), l.KDVTUTARI);
        line.bind(QStringLiteral("iskontoorani"), l.ISKONTOORANI);
        line.bind(QStringLiteral("iskontotutari"), l.ISKONTOTUTARI);
        line.bind(QStringLiteral("parabirimi"), storedText(l.PARABIRIMI, 5));
        line.bind(QStringLiteral("buruttutar"), l.BURUTTUTAR);
        line.bind(QStringLiteral("toplamtutar"), l.TOPLAMTUTAR);
        line.bind(QStringLiteral("nettutar"), l.NETTUTAR);
        line.bind(QStringLiteral("tutar"), l.TUTAR);
        line.bind(QStringLiteral("dovizkuru"), l.DOVIZKURU);
        line.bind(QStringLiteral("miktar2"), l.MIKTAR2);
        line.bind(QStringLiteral("ikincibirim"), storedText(l.IKINCIBIRIM, 5));
        line.bind(QStringLiteral("birimcarpani"), l.BIRIMCARPANI);
        line.bind(QStringLiteral("dovizlitutar"), l.DOVIZLITUTAR);
        line.bind(QStringLiteral("depokodu"), storedText(l.DEPOKODU, 10));
        line.bind(QStringLiteral("grupkodu"), storedText(l.GRUPKODU, 20));
        line.bind(QStringLiteral("uretici"), storedText(l.URETICI, 25));
        line.bind(QStringLiteral("ozelalan"), storedText(l.OZELALAN, 10));
        line.bind(QStringLiteral("ozelcarpan1"), l.OZELCARPAN1);
        line.bind(QStringLiteral("ozelcarpan2"), l.OZELCARPAN2);
        line.bind(QStringLiteral("ozelcarpan3"), l.OZELCARPAN3);
        line.bind(QStringLiteral("ozeltoplam"), l.OZELTOPLAM);
        line.bind(QStringLiteral("barkodkodu"), storedText(l.BARKODKODU, 20));
        line.bind(QStringLiteral("renk"), storedText(l.RENK, 15));
        line.bind(QStringLiteral("model"), storedText(l.MODEL, 20));
        line.bind(QStringLiteral("cariunvan"), storedText(l.CARIUNVAN, 60));
        line.bind(QStringLiteral("siparisno"), storedText(l.SIPARISNO, 15));
        line.bind(QStringLiteral("otv"), l.OTV);
        line.bind(QStringLiteral("ili"), storedText(l.ILI, 20));
        line.bind(QStringLiteral("ilce"), storedText(l.ILCE, 20));
        line.bind(QStringLiteral("satistemsilcisi"), storedText(l.SATISTEMSILCISI, 15));
        line.bind(QStringLiteral("birimagirlik"), l.BIRIMAGIRLIK);
        line.bind(QStringLiteral("stokturu"), storedText(l.STOKTURU, 25));
        line.bind(QStringLiteral("kullanici"), storedText(m_context.kullanici, 10));
        line.bind(QStringLiteral("degistirmetarihi"), m_context.today);
        line.execute();
    }
    return key;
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
