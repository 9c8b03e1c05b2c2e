/*
 * Maps a job record onto the fields of the site-posting dialog: texts are trimmed, and the
 * sender's transport amount becomes the debit, with the credit fixed at zero.
 */
#include "jobsiteinputs.h"

namespace nor::transport {

contracts::SiteMovementInputs jobSiteInputs(const columns::RecordValues& job)
{
    const auto text = [&](const char* c) { return job.text(QString::fromLatin1(c)).trimmed(); };
    const auto day = [&](const char* c) {
        // A missing or null date is passed on as an invalid one.
        const QVariant v = job.values.value(QString::fromLatin1(c));
        return v.isNull() ? QDateTime() : v.toDateTime();
    };
    contracts::SiteMovementInputs in;
    in.santiye_carikod = text("MSUTERICARIKOD");
    in.santiye_cariunvan = text("MUSTERICARIUNVAN");
    in.santiye_islemtarihi = day("BASLAMATARIHI");
    in.santiye_evrakno = text("ISNO");
    in.santiye_vadetarihi = day("VADETARIHI");
    in.santiye_islemturu = QStringLiteral("C.Hareket");
    in.santiye_aciklama = text("NAKLIYETURU");
    in.santiye_alacak = 0.0;
    in.santiye_borc = job.number(QStringLiteral("MUSTERINAKLIYETUTARI"));
    in.santiye_ozelkod1 = text("NAKLIYETIPI");
    in.santiye_ozelkod2 = text("NAKLIYESEKLI");
    // The key as text, with the kind below, identifies the job; the job number serves only as the
    // document number.
    in.santiye_evrakkayitno = QString::number(job.key);
    in.santiye_evrakcinsi = QStringLiteral("NAK");
    in.santiye_parabirimi = QStringLiteral("TL");
    in.santiye_ekaciklama = text("ACIKLAMA");
    in.santiye_evrakturu = QStringLiteral("NAKLİYE");
    in.santiye_kilit = QStringLiteral("H");
    return in;
}

}  // namespace nor::transport
