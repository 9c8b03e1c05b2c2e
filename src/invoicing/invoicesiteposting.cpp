#include "invoicesiteposting.h"

#include "invoicevocabulary.h"

namespace nor::invoicing {

const QString InvoiceSitePosting::kIslemTuru = QStringLiteral("Fatura");

bool InvoiceSitePosting::enabled(const InvoiceSettings& settings)
{
    return settings.is(72, QStringLiteral("E"));
}

contracts::SiteMovementInputs InvoiceSitePosting::inputs(const InvoiceHeader& h, const InvoiceSettings& settings)
{
    contracts::SiteMovementInputs in;
    in.santiye_borc = 0.0;
    in.santiye_alacak = 0.0;
    in.santiye_carikod = h.CARIKOD;
    in.santiye_cariunvan = h.CARIUNVAN;
    in.santiye_islemtarihi = h.FATURATARIHI;
    in.santiye_evrakno = h.FATURANO;
    in.santiye_vadetarihi = h.VADETARIHI;
    in.santiye_islemturu = kIslemTuru;
    in.santiye_aciklama = h.FATURATURU;
    // The site keeps its rows in the home currency: an invoice in another
    // currency hands its TL value (its own amount would carry the wrong label).
    const QString home = settings.paraBirimi();
    const bool own = h.DOVIZPARABIRIMI.isEmpty() || h.DOVIZPARABIRIMI == home;
    const double amount = own || home != QLatin1String("TL") ? h.GENELTOPLAM : h.TLTUTARI;
    // Any text that is none of the six kinds hands no amount at all.
    if (isInvoiceKind(h.FATURATURU)) {
        if (direction(h.FATURATURU) == InvoiceDirection::Outgoing)
            in.santiye_alacak = amount;
        else
            in.santiye_borc = amount;
    }
    in.santiye_ozelkod1 = h.OZELKOD;
    in.santiye_ozelkod2 = h.FOZELGRUBU;
    in.santiye_evrakkayitno = QString::number(h.KAYITNO);
    in.santiye_evrakcinsi = kDocumentKind;
    in.santiye_parabirimi = settings.paraBirimi();
    in.santiye_muhasebekodu = h.MUHASEBEKODU;
    in.santiye_evrakdurumu.clear();
    in.santiye_ekaciklama = h.ACIKLAMA;
    in.santiye_evrakturu = h.FATURATURU;
    in.santiye_kilit = QStringLiteral("H");
    return in;
}

}  // namespace nor::invoicing
