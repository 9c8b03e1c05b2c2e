/*
 * Turns a saved delivery note into the inputs of four other windows: e-mail, quick task, project
 * site movement and serial numbers. Only NoteContact::read touches the database; the NoteMessages
 * builders copy values into request structs and neither open a window nor save anything. The mail
 * and the task need the contact card as well, so read runs before them, and its found flag decides
 * whether they rely on the card. The site movement and the serial request are built from the
 * note's own fields, plus the company code for serials.
 */
#include "notemessages.h"

#include "database.h"
#include "displayformat.h"
#include "ordersvocabulary.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"

#include <QStringList>

namespace nor::orders {
namespace {

// An invalid date, such as a note not yet invoiced may have, becomes empty text, so the mail keeps
// the label with nothing after it.
QString dateText(const QDateTime& d)
{
    return d.isValid() ? displayformat::formatDate(d.date()) : QString();
}

// Two fixed decimals keep the mail's totals uniform: 1250.5 is written with 50 after the decimal
// sign.
QString amount(double v)
{
    return displayformat::formatNumber(v, QStringLiteral("#,##0.00"));
}

}  // namespace

const QString NoteMessages::kSubject = QStringLiteral("irsaliye Bilgisi");
const QString NoteMessages::kTaskKind = QStringLiteral("İRSALİYE");
const QString NoteMessages::kTaskNeedsRight = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkVeriGir)");

// Several cards may share one account code within a company; the ordering by FIRMA_KODU makes
// "first 1" pick the same card on each call.
NoteContact NoteContact::read(Database& db, Transaction& tr, const QString& company, const QString& carikod)
{
    NoteContact c;
    Query q(db, tr);
    q.prepare(
        QStringLiteral("select first 1 firma_adi, e_mail, yetkili1, tel1, cep_tel, il, ilce, adres from firmalar "
                       "where carikod = :c and sirketkodu = :s order by firma_kodu"));
    q.bind(QStringLiteral("c"), shell::sqlValue(carikod));
    q.bind(QStringLiteral("s"), shell::sqlValue(company));
    q.execute();
    // The default-built contact goes back here, with found false and the texts empty, so callers
    // need no separate error path.
    if (!q.next()) return c;
    c.found = true;
    // The pointers stand in the same order as the columns of the select, and the loop pairs them
    // by position. A column added, dropped or moved must change in both lists, and in the count of
    // 8.
    QString* const fields[] = {&c.FIRMA_ADI, &c.E_MAIL, &c.YETKILI1, &c.TEL1, &c.CEP_TEL, &c.IL, &c.ILCE, &c.ADRES};
    for (int i = 0; i < 8; ++i) *fields[i] = q.value(i).toString().trimmed();
    return c;
}

// The text is collected as a list of lines and joined at the end, so each entry is one line of the
// mail and a single blank stands for a spacer.
shell::EmailWindowRequest NoteMessages::mail(const DeliveryNote& note, const NoteContact& card,
                                             const QString& companyTitle, const QString& companyAddress)
{
    const DeliveryNoteHeader& h = note.header;
    QStringList body{QStringLiteral("Sayın ") + card.FIRMA_ADI,
                     QStringLiteral(" "),
                     h.IRSALIYETURU,
                     QStringLiteral(" "),
                     QStringLiteral("Irsaliye No       : ") + h.IRSALIYEO,
                     QStringLiteral("Irsaliye Tarihi   : ") + dateText(h.IRSALIYETARIHI),
                     QStringLiteral("Cari Unvan      : ") + h.CARIUNVAN,
                     QStringLiteral("Acik/Kapali     : ") + h.ACIKKAPALI,
                     QStringLiteral("Vade Tarihi     : ") + dateText(h.VADETARIHI),
                     QStringLiteral("Fatura Tarihi : ") + dateText(h.FATURATARIHI),
                     QStringLiteral("Fatura No     : ") + h.FATURANO,
                     QStringLiteral("Aciklama        : ") + h.ACIKLAMA,
                     QStringLiteral("Ozel Kod        : ") + h.OZELKOD,
                     QStringLiteral(" - - - - - - - - - - - - - - - - - - - - - - -  "),
                     QStringLiteral("MALZEME ADI-MIKTAR-BIRIM")};
    const QString gap(5, QLatin1Char(' '));
    // The quantity pattern drops unused decimals, so 3 stays 3 and 2.5 keeps one digit, unlike the
    // totals below.
    for (const DeliveryNoteLine& l : note.lines)
        body << l.STOKADI + gap + displayformat::formatNumber(l.MIKTAR, QStringLiteral("#,##0.##")) + gap + l.BIRIM;
    body << QStringLiteral(" ") << QStringLiteral("Kalem Adedi    : ") + QString::number(note.lines.size())
         << QStringLiteral(" - - - - - - - - - - - - - - - - - - - - - - - ")
         << QStringLiteral("Toplam Tutar    : ") + amount(h.MALZEMETUTARI)
         << QStringLiteral("İskonto Tutarı  : ") + amount(h.ISKONTO2)
         << QStringLiteral("Kdv Tutarı      : ") + amount(h.KDVTUTARI)
         << QStringLiteral("Genel Toplam    : ") + amount(h.GENELTOPLAM)
         << QStringLiteral(" - - - - - - - - - - - - - - - - - - - - - - -") << QStringLiteral(" ")
         << QStringLiteral("Bilgilerinize Sunarız.  ") << QStringLiteral(" ") << companyTitle << companyAddress;
    shell::EmailWindowRequest r;
    // Without a card the address field keeps its default, and the rest of the mail is still built.
    if (card.found) r.Edit5 = card.E_MAIL;
    r.Edit6 = kSubject;
    r.Memo2 = body.join(QLatin1Char('\n'));
    return r;
}

const QString NoteMessages::kSiteNeedsInvoice = QStringLiteral("Önce İrsaliyeyi Faturalaştırmanız Gerekmekte.");

contracts::SiteMovementInputs NoteMessages::siteInputs(const DeliveryNoteHeader& h)
{
    contracts::SiteMovementInputs in;
    in.santiye_carikod = h.CARIKOD;
    in.santiye_cariunvan = h.CARIUNVAN;
    in.santiye_islemtarihi = h.IRSALIYETARIHI;
    in.santiye_evrakno = h.IRSALIYEO;
    in.santiye_vadetarihi = h.VADETARIHI;
    in.santiye_islemturu = QStringLiteral("Fatura");
    in.santiye_aciklama = h.IRSALIYETURU;
    // One side at most is filled. A purchase note totalling 1180 sets santiye_alacak to 1180 and
    // leaves santiye_borc alone; a sales note matches neither branch, so both sides keep their
    // defaults.
    if (h.IRSALIYETURU == notetype::kAlim || h.IRSALIYETURU == notetype::kAlimIade)
        in.santiye_alacak = h.GENELTOPLAM;
    else if (h.IRSALIYETURU == notetype::kSatisIade)
        in.santiye_borc = h.GENELTOPLAM;
    in.santiye_ozelkod1 = h.OZELKOD;
    in.santiye_ozelkod2 = h.IOZELGRUBU;
    // The note's key travels as text and, with the kind "İRS" below, ties the movement to this
    // note.
    in.santiye_evrakkayitno = QString::number(h.KAYITNO);
    in.santiye_evrakcinsi = QStringLiteral("İRS");
    in.santiye_parabirimi = QStringLiteral("TL");
    in.santiye_muhasebekodu = h.MUHASEBEKODU;
    in.santiye_ekaciklama = h.ACIKLAMA;
    in.santiye_evrakturu =
        h.IRSALIYETURU == notetype::kAlim ? QStringLiteral("ALIM FATURASI") : QStringLiteral("SATIŞ FATURASI");
    in.santiye_kilit = QStringLiteral("H");
    return in;
}

shell::TaskWindowRequest NoteMessages::task(const DeliveryNoteHeader& h, const NoteContact& card)
{
    shell::TaskWindowRequest r;
    r.gorev_email = card.E_MAIL;
    r.gorev_yetkili = card.YETKILI1;
    r.gorev_il = card.IL;
    r.gorev_ilce = card.ILCE;
    r.gorev_tel = card.TEL1;
    r.gorev_ceptel = card.CEP_TEL;
    r.gorev_adres = card.ADRES;
    r.gorev_evrakturu = kTaskKind;
    r.gorev_evrakno = QString::number(h.KAYITNO);
    r.gorev_carikod = h.CARIKOD;
    // The card's name wins when a card was found; otherwise the name stored on the note is used,
    // so the task still names the account.
    r.gorev_cariunvan = card.found ? card.FIRMA_ADI : h.CARIUNVAN;
    return r;
}

stock::SerialWindowRequest NoteMessages::serials(const DeliveryNoteHeader& h, const DeliveryNoteLine& l,
                                                 const QString& company)
{
    stock::SerialWindowRequest request;
    stock::SerialInputs& in = request.line;
    // The direction comes from the shared direction() helper and not from comparing type names
    // here; whatever is not Outgoing counts as entering.
    in.serino_islemturu =
        direction(h.IRSALIYETURU) == NoteDirection::Outgoing ? QStringLiteral("ÇIKIŞ") : QStringLiteral("GİRİŞ");
    in.serino_tarih = displayformat::formatDate(h.IRSALIYETARIHI.date());
    in.serino_carikod = h.CARIKOD;
    in.serino_cariunvan = h.CARIUNVAN;
    in.serino_evrakno = h.IRSALIYEO;
    in.serino_evrakturu = QStringLiteral("İRSALİYE");
    in.serino_aciklama = h.IRSALIYETURU;
    in.serino_sirketkodu = company;
    // Blanks around the stock code are cut, while the descriptive texts are passed as stored.
    in.serino_stokno = l.STOKKODU.trimmed();
    in.serino_malzemeadi = l.STOKADI;
    in.serino_marka = l.MARKA;
    in.serino_evrakkayitno = QString::number(h.KAYITNO);
    in.serino_miktar = stock::SerialInputs::lineLimit(l.MIKTAR);
    request.newestFirst = false;
    return request;
}

}  // namespace nor::orders
