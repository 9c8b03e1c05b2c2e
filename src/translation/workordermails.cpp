/*
 * Composes the two mails of a work order as requests for the e-mail window; nothing is sent here.
 * Both mail functions fill the same three fields: Edit5 takes the recipient, Edit6 the subject and
 * Memo2 the body. The record's values in the subject and the bodies go through shown(), so both
 * mails write dates and numbers alike, and joined() turns the finished lines into one text. Only
 * the technician's mail reads the database, for the address; the customer's comes from the record
 * alone.
 */
#include "workordermails.h"

#include "query.h"

#include <QDateTime>

namespace nor::translation {

namespace {

QString subject(const columns::RecordValues& w)
{
    return QStringLiteral("SERVIS BILGISI-") + WorkOrderMails::shown(w, QStringLiteral("CARIUNVAN"));
}

// Each line gets its own line break, the last one included, so a body ends with a break and an
// empty list gives an empty text.
QString joined(const QStringList& lines)
{
    QString body;
    for (const QString& line : lines) body += line + QLatin1Char('\n');
    return body;
}

}  // namespace

QString WorkOrderMails::shown(const columns::RecordValues& w, const QString& column)
{
    const QVariant v = w.values.value(column);
    // A column the record does not hold gives an invalid QVariant, which counts as null too: a
    // misspelt column name ends as an empty text, not as an error.
    if (v.isNull()) return {};
    switch (v.typeId()) {
        case QMetaType::QDateTime: {
            const QDateTime when = v.toDateTime();
            // Midnight stands for "no time": 05.03.2024 00:00:00 shows as 05.03.2024, while
            // 14:30:00 on that day shows as 05.03.2024 14:30:00.
            return when.time() == QTime(0, 0) ? when.toString(QStringLiteral("dd.MM.yyyy"))
                                              : when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        }
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        case QMetaType::Double:
        case QMetaType::Float:
            // Fifteen significant digits hide the rounding noise of binary fractions, so 0.1 + 0.2
            // shows as 0.3. The 'g' format also drops trailing zeros: 120.50 shows as 120.5.
            return QString::number(v.toDouble(), 'g', 15);
        default:
            return v.toString();
    }
}

QString WorkOrderMails::technicianBody(const columns::RecordValues& w)
{
    const auto f = [&w](const char* column) { return shown(w, QString::fromLatin1(column)); };
    return joined({
        QStringLiteral("SERVIS BILGISI"),
        kSeparator,
        QStringLiteral("Islem Tarihi : ") + f("ISLEMTARIHI"),
        QStringLiteral("Musteri Adı : ") + f("CARIUNVAN") + QStringLiteral(" Yetkili:") + f("FIRMAYETKILISI"),
        QStringLiteral("Adres : ") + f("ADRES") + QLatin1Char(' ') + f("MUSTERIILCE") + QLatin1Char(' ') +
            f("MUSTERIIL"),
        QStringLiteral("Tel : ") + f("TEL1"),
        QStringLiteral("Cep Tel : ") + f("CEPTEL"),
        QStringLiteral("Is Tanimi : ") + f("ISTURU"),
        QStringLiteral("Acıklama : ") + f("ACIKLAMA"),
        QStringLiteral("Sorun Tanimi : ") + f("SIKAYET"),
        kSeparator,
        QStringLiteral("Personel Adi : ") + f("PERSONELADI"),
        QStringLiteral("Baslama Tarihi : ") + f("BASLAMATARIHI"),
        QStringLiteral("Urun Durumu : ") + f("URUNDURUMU"),
        QStringLiteral("Sonuc : ") + f("SONUC"),
        // The job's total: the technician's own bonus is not the customer's price.
        QStringLiteral("Ucret : ") + f("TOPLAMTUTAR"),
    });
}

QString WorkOrderMails::customerBody(const columns::RecordValues& w)
{
    // Labels padded to 20 characters, then ": ".
    const auto line = [&w](const QString& label, const char* column) {
        // leftJustified() pads but does not cut: "Tel" gets 17 blanks, while a label of more than
        // 20 characters would push its colon out of line with the others.
        return label.leftJustified(20, QLatin1Char(' ')) + QStringLiteral(": ") + shown(w, QString::fromLatin1(column));
    };
    return joined({
        QStringLiteral("SERVİS BİLGİLERİNİZ"),
        kSeparator,
        line(QStringLiteral("Fiş No"), "FISNO"),
        line(QStringLiteral("İşlem Tarihi"), "ISLEMTARIHI"),
        line(QStringLiteral("Müşteri Adı"), "CARIUNVAN"),
        line(QStringLiteral("Adres"), "ADRES"),
        line(QStringLiteral("Tel"), "TEL1"),
        line(QStringLiteral("Cep Tel"), "CEPTEL"),
        line(QStringLiteral("İs Tanımı"), "ISTURU"),
        line(QStringLiteral("Acıklama"), "ACIKLAMA"),
        line(QStringLiteral("Sorun Tanımı"), "SIKAYET"),
        kSeparator,
        line(QStringLiteral("Personel Adı"), "PERSONELADI"),
        line(QStringLiteral("Başlama Tarihi"), "BASLAMATARIHI"),
        line(QStringLiteral("Bitiş Tarihi"), "BITISTARIHI"),
        line(QStringLiteral("Ürün Durumu"), "URUNDURUMU"),
        line(QStringLiteral("Cozum"), "COZUM"),
        line(QStringLiteral("Degerlendirme"), "DEGERLENDIRME"),
        line(QStringLiteral("Sonuc"), "SONUC"),
        line(QStringLiteral("Ücret"), "TOPLAMTUTAR"),
    });
}

shell::EmailWindowRequest WorkOrderMails::technicianMail(Database& db, Transaction& tr, const QString& company,
                                                         const columns::RecordValues& w)
{
    shell::EmailWindowRequest mail;
    const QString staff = w.text(QStringLiteral("PERSONELKODU"));
    // A job without a technician code skips the query and leaves Edit5 as the request was
    // constructed. When several cards of the company share the code, the order by makes the lowest
    // firma_kodu win.
    if (!staff.isEmpty())
        mail.Edit5 = Query::scalar(db, tr,
                                   QStringLiteral("select first 1 e_mail from firmalar where carikod = :c and "
                                                  "sirketkodu = :s order by firma_kodu"),
                                   {{QStringLiteral("c"), staff}, {QStringLiteral("s"), company}})
                         .toString()
                         .trimmed();
    mail.Edit6 = subject(w);
    mail.Memo2 = technicianBody(w);
    return mail;
}

shell::EmailWindowRequest WorkOrderMails::customerMail(const columns::RecordValues& w)
{
    shell::EmailWindowRequest mail;
    mail.Edit5 = w.text(QStringLiteral("MUSTERIEMAIL"));
    // Makes Edit5 stand even when MUSTERIEMAIL is empty. technicianMail() leaves the flag at its
    // default, so that the window can use its own recipient there.
    mail.replacesRecipient = true;
    mail.Edit6 = subject(w);
    mail.Memo2 = customerBody(w);
    return mail;
}

}  // namespace nor::translation
