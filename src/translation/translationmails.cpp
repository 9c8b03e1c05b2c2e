/*
 * Composes one e-mail request from a job record, the kind of mail and the login's company data.
 * The kind is examined twice: first for subject and file path, then for the body lines. The shared
 * sentence parts are built between the two switches, so each body only picks and orders them.
 * Nothing is sent or stored here; the caller gets the filled request back.
 */
#include "translationmails.h"

#include "translationinvoicing.h"
#include "workordermails.h"

namespace nor::translation {

shell::EmailWindowRequest TranslationMails::mail(Kind kind, const columns::RecordValues& job,
                                                 const shell::LoginContext& ctx)
{
    const auto v = [&job](const char* column) { return WorkOrderMails::shown(job, QString::fromLatin1(column)); };
    const bool toTranslator = kind == Kind::WorkOrder;
    shell::EmailWindowRequest r;
    // Recipient and salutation both depend on toTranslator, so a mail addressed to the translator
    // also greets the translator.
    r.Edit5 = toTranslator ? v("CEVIRMENEMAIL") : v("MUSTERIEMAIL");
    switch (kind) {
        case Kind::WorkOrder:
            r.Edit6 = v("DOSYANO") + QStringLiteral(" Nolu İş Emri");
            r.Edit7 = v("KAYNAKDOSYAYOLU");
            break;
        case Kind::Delivery:
            r.Edit6 = v("DOSYANO") + QStringLiteral(" Nolu Tercüme ");
            r.Edit7 = v("CIKANDOSYAYOLU");
            break;
        case Kind::Notice:
            // Edit7 is left as constructed: a notice names no file.
            r.Edit6 = QStringLiteral("Tercüme Bilgisi");
            break;
    }
    QStringList lines{QStringLiteral("Sayın ") + (toTranslator ? v("CEVIRMENCARIUNVAN") : v("MUSTERICARIUNVAN")),
                      QStringLiteral(" ")};
    // A fragment for the middle of a sentence, hence the trailing space: file 12 with the
    // description "Rapor" gives "12  Nolu Rapor isimli dosya ".
    const QString file = v("DOSYANO") + QStringLiteral("  Nolu ") + v("ISTANIMI") + QStringLiteral(" isimli dosya ");
    const QString characters = QStringLiteral("Karakter Sayısı ") + v("GELENKAREKTERSAYISI") +
                               QStringLiteral(" Sayfa Sayısı ") + v("GELENSAYFASAYISI") + QStringLiteral(" adettir. ");
    const QString languages = v("ORJINALDIL") + QStringLiteral(" - ") + v("CEVRILECEKDIL");
    // The amount in the currency it is kept in, not always "TL".
    const QString customerAmount = QStringLiteral("Tutarı ") + v("MUSTERIGENELTOPLAM") + QLatin1Char(' ') +
                                   TranslationInvoicing::currencyWord(job.text(QStringLiteral("MPARABIRIMI"))) +
                                   QStringLiteral(" dir. ");
    switch (kind) {
        case Kind::WorkOrder:
            // The work order gives the expected delivery from TAHMINITESLIMGUNU, while the
            // delivery mail gives TESLIMTARIHI. Its amount is the translator's fee in TPARABIRIMI,
            // not the customer's total.
            lines << QStringLiteral("Alım Tarihi ") + v("ALIMTARIHI") + QStringLiteral(", Teslim Tarihi ") +
                         v("TAHMINITESLIMGUNU") + QStringLiteral(", ") + file
                  << characters << languages + QStringLiteral("  şeklinde Tercüme Edilecektir.")
                  << QStringLiteral("Tutarı ") + v("CEVIRMENTUTARI") + QLatin1Char(' ') +
                         TranslationInvoicing::currencyWord(job.text(QStringLiteral("TPARABIRIMI"))) +
                         QStringLiteral(" dir. ");
            break;
        case Kind::Delivery:
            lines << QStringLiteral("Alım Tarihi ") + v("ALIMTARIHI") + QStringLiteral(", Teslim Tarihi ") +
                         v("TESLIMTARIHI") + QStringLiteral(", ") + file
                  << characters << languages + QStringLiteral("  şeklinde Tercüme Edilmiştir.") << customerAmount;
            break;
        case Kind::Notice:
            lines << v("ALIMTARIHI") + QStringLiteral(" Tarih ve  ") + file
                  << languages + QStringLiteral("  şeklinde Tercüme Edilecektir.") << customerAmount;
            break;
    }
    lines << QStringLiteral(" ") << ctx.sirketunvani << ctx.sirketadresi;
    r.Memo2 = lines.join(QLatin1Char('\n'));
    return r;
}

}  // namespace nor::translation
