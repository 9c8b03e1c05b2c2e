/*
 * Prepares what the contract window sends out: an HTML mail with the contract's details, and text
 * message requests for the customer or the craftsman. For mail, settings() gathers the sender's
 * account and send() checks it, looks up the customer's address, builds the page with html() and
 * hands both to the mail client. The text message methods send nothing themselves; they return a
 * request with numbers and text filled in. Contract values reach these texts through boxText(), so
 * a date or figure reads the same in each.
 */
#include "contractmail.h"

#include "displayformat.h"
#include "fieldkind.h"
#include "parameterpassword.h"
#include "query.h"
#include "settingsfiles.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QDateTime>

#include <optional>

namespace nor::contracts {

// Names the entry under which the mail password is both stored and loaded; changing it would make
// settings() look for the password under another name.
const QString ContractMail::kWindowKey = QStringLiteral("sozlesme");
const QString ContractMail::kNotAuthorised = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki.NetUygulama)");
const QString ContractMail::kSettingsMissing = QStringLiteral(
    "Sözleşme Modülü İçin E-Mail Tanımları Yapılmamış. Ekran Parametreleri Bölümünden Tanımlama "
    "Yapmalısınız.");
const QString ContractMail::kNoAddress =
    QStringLiteral("Bu Cari Karta E-mail Tanımlanmamış. Cari Modülden E-Mailiniz Giriniz.");
const QString ContractMail::kSent = QStringLiteral("E-Mail İletilmiştir");
const QString ContractMail::kSubject = QStringLiteral("SÖZLEŞME BİLGİLERİNİZ");

namespace {

constexpr int kPasswordRow = 50;

// Rows count from 1, the list from 0: row 47 reads index 46. A list too short for the row gives an
// empty text, which complete() later reports as a missing setting. Row 0 must not be asked for.
QString at(const QStringList& parameters, int row)
{
    return row - 1 < parameters.size() ? parameters.at(row - 1).trimmed() : QString();
}

// A value as the contract window's box shows it: days as dates, figures by
// their column's kind, nothing as empty.
QString boxText(const columns::RecordValues& row, const char* column)
{
    // A column the record does not hold comes back as an invalid variant, which is null as well,
    // so absent and empty columns both give an empty text.
    const QVariant v = row.values.value(QString::fromLatin1(column));
    if (v.isNull()) return {};
    // The type of the stored value decides the format, not the column: only doubles go through the
    // figure format, while whole numbers and texts fall to the default and are merely trimmed.
    switch (v.metaType().id()) {
        case QMetaType::QDateTime:
            return displayformat::formatDate(v.toDateTime().date());
        case QMetaType::QDate:
            return displayformat::formatDate(v.toDate());
        case QMetaType::Double:
            // A figure as every box shows it: "10.000,00", a count whole, never "10000.00".
            return displayformat::formatField(QString::fromLatin1(column), v);
        default:
            return v.toString().trimmed();
    }
}

}  // namespace

bool ContractMailSettings::complete() const
{
    // The password alone is not trimmed, here or in account(), so spaces in it count as part of
    // it.
    return !displayName.trimmed().isEmpty() && !host.trimmed().isEmpty() && !user.trimmed().isEmpty() &&
           !password.isEmpty();
}

SmtpAccount ContractMailSettings::account() const
{
    SmtpAccount a;
    a.host = host.trimmed();
    a.port = 25;
    a.user = user.trimmed();
    a.password = password;
    return a;
}

// More than a read: it can also change the parameter table and the password store, hence the
// transaction. Call it before send(), which takes the result as it is.
ContractMailSettings ContractMail::settings(Database& db, Transaction& tr, const QStringList& parameters,
                                            const QString& programFolder)
{
    ContractMailSettings s;
    s.displayName = at(parameters, 47);
    s.host = at(parameters, 48);
    s.user = at(parameters, 49);
    // A password still in the parameter rows moves to the protected store and leaves the table.
    shell::movePasswordOut(db, tr, kWindowKey, kPasswordRow, at(parameters, kPasswordRow), programFolder);
    // Has to follow the move above. A password just taken from row 50 is then already in the
    // store, and later calls, with the row empty, find it in the same place.
    s.password = shell::LoadMailPassword(kWindowKey, programFolder);
    return s;
}

QString ContractMail::labelLine(const QString& label, const QString& value)
{
    // The label is padded to 27 characters, so "Tel" gets 24 spaces before the colon, and a longer
    // label is not cut. Only the value is escaped; labels must therefore be fixed texts without
    // markup characters.
    return QStringLiteral("<h5> ") + label.leftJustified(27, QLatin1Char(' ')) + QStringLiteral(": ") +
           value.toHtmlEscaped() + QStringLiteral("</h5>");
}

QString ContractMail::html(const columns::RecordValues& c, const QString& displayName)
{
    const QString separator = QStringLiteral("<h5> - - - - - - - - - - - - - - - - - - - - - - -  </h5>");
    // An empty column still gives its line, with nothing after the colon, so the page has the same
    // rows for every contract.
    const auto line = [&c](const char* label, const char* column) {
        return labelLine(QString::fromUtf8(label), boxText(c, column));
    };
    const QStringList lines{
        QStringLiteral("<html>"),
        QStringLiteral("<body>"),
        QStringLiteral("<h4> SÖZLEŞME BİLGİLERİ </h4>"),
        line("Müşteri Adı", "CARIUNVAN"),
        line("Adresi", "ADRES"),
        line("Tel", "TEL1"),
        line("Szöleşme Tarihi", "SOZLESMETARIHI"),
        line("Sözleşme No", "SOZLESMENO"),
        line("Tesisat No", "TESISATNO"),
        line("Satış Temsilcisi", "YETKILI"),
        line("Mühendis", "MUHENDISADI"),
        line("D.Gaz İşi Başl.Tarihi", "ISEBASLAMATARIHI"),
        line("Kolon İşi Başl.Tarihi", "KOLANBASTARIHI"),
        line("Acıklama", "ACIKLAMA"),
        separator,
        QStringLiteral("<h4> ÜCRET BİLGİLERİ </h4>"),
        line("Toplam Tutar", "TOPLAMBEDEL"),
        line("Peşinat", "PESINAT"),
        line("Ödeme Planı", "SENETLER"),
        line("Senet Sayısı", "SENETSAYISI"),
        separator,
        QStringLiteral("<h4> PROJE BİLGİLERİ </h4>"),
        line("Cihaz Adı", "KOMBI"),
        line("Radyatör Markası", "RADYATORMARKASI"),
        // The radiator total, not the summing switch beside it.
        line("Radyatör Tutarı", "TOPLAMRADYOTOR"),
        separator,
        QStringLiteral("<h5>TEŞEKKÜR EDERİZ</h5>"),
        QStringLiteral("<h5>") + displayName.toHtmlEscaped() + QStringLiteral("</h5>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    return lines.join(QLatin1Char('\n'));
}

QString ContractMail::customerAddress(Database& db, Transaction& tr, const shell::LoginContext& ctx,
                                      const QString& carikod)
{
    // A contract without a customer code ends here with no query; send() turns the empty result
    // into kNoAddress.
    if (carikod.trimmed().isEmpty()) return {};
    // When several cards share the code, the one first by FIRMA_KODU decides, even if its address
    // is empty; the others are not tried.
    return Query::scalar(db, tr,
                         QStringLiteral("select first 1 E_MAIL from FIRMALAR where CARIKOD = :c and SIRKETKODU = :s "
                                        "order by FIRMA_KODU"),
                         {{QStringLiteral("c"), shell::sqlValue(carikod)},
                          {QStringLiteral("s"), shell::sqlValue(ctx.aktifsirketkodu)}})
        .toString()
        .trimmed();
}

// The returned text is the only result: kSent means the mail was handed over, anything else is the
// reason it was not. Settings are checked before the address, so with both missing the user sees
// the settings message.
QString ContractMail::send(Database& db, Transaction& tr, const shell::LoginContext& ctx,
                           const columns::RecordValues& contract, const ContractMailSettings& settings,
                           const Sender& sender)
{
    if (!settings.complete()) return kSettingsMissing;
    const QString address = customerAddress(db, tr, ctx, contract.text(QStringLiteral("CARIKOD")));
    if (address.isEmpty()) return kNoAddress;
    MailMessage m;
    m.senderName = settings.displayName.trimmed();
    // The login name doubles as the sender's address, so the user setting has to be a full mail
    // address.
    m.senderAddress = settings.user.trimmed();
    m.recipientName = contract.text(QStringLiteral("CARIUNVAN"));
    m.recipientAddress = address;
    m.subject = kSubject;
    m.html = html(contract, settings.displayName.trimmed());
    try {
        // A sender passed in replaces the SMTP client. To have its failure returned as text it
        // must throw SmtpError; other exceptions leave send().
        if (sender)
            sender(settings.account(), m);
        else
            SmtpMail::send(settings.account(), m);
    } catch (const SmtpError& e) {
        return e.message();
    }
    return kSent;
}

QString ContractMail::caption(CustomerText text)
{
    switch (text) {
        case CustomerText::GasStart:
            return QStringLiteral("Dogalgaz İşine Başlama");
        case CustomerText::ColumnStart:
            return QStringLiteral("Kolon İşine Başlama");
        case CustomerText::ProjectApproved:
            return QStringLiteral("Proje Onaylandı");
        case CustomerText::ContractApproved:
            return QStringLiteral("Sözleşme Onaylandı ");
        case CustomerText::GasAppointment:
            return QStringLiteral("Gaz Randevu Tarihi");
        case CustomerText::Plain:
            return QStringLiteral("Müşteriye Sms Gönder");
    }
    // Reached only by a value that has no case above; a new kind of text needs a case here and in
    // customerSms().
    return {};
}

shell::SmsWindowRequest ContractMail::customerSms(CustomerText text, const columns::RecordValues& c)
{
    QString line;
    // Each case builds only the sentence; the greeting and the number are added below for every
    // kind. An empty date or installation number simply leaves its place in the sentence blank.
    switch (text) {
        case CustomerText::GasStart:
            line =
                boxText(c, "ISEBASLAMATARIHI") + QStringLiteral(" Tarihinde  ") + boxText(c, "TESISATNO") +
                QStringLiteral(" Tesisat nolu yerinize ustalarimiz dogalgaz donusum isine baslayacaktir..Bilginize.");
            break;
        case CustomerText::ColumnStart:
            line = boxText(c, "KOLANBASTARIHI") + QStringLiteral(" Tarihinde  ") + boxText(c, "TESISATNO") +
                   QStringLiteral(" Tesisat nolu yerinize ustalarimiz kolon isine baslayacaktir..Bilginize.");
            break;
        case CustomerText::ProjectApproved:
            line = QStringLiteral(
                " Firmamizin yaptigi dogalgaz tesisat pojesiniz onaylandi.Dogalgaz sayacini lutfen "
                "bize iletiniz.Iyi gunler dileriz.");
            break;
        case CustomerText::ContractApproved:
            line = QStringLiteral(" Firmamizin yaptigi dogalgaz tesisatı projesi icin ") + boxText(c, "SAYACDURUMU") +
                   QStringLiteral(" abonelik belgesini bize iletiniz.Iyi gunler dileriz");
            break;
        case CustomerText::GasAppointment:
            line = QLatin1Char(' ') + boxText(c, "GAZACRANDTARIHI") +
                   QStringLiteral(
                       " Tarihinde Gaz Acim isleminiz yapilacaktir.Evde bulunmanizi rica eder iyi gunler "
                       "dileriz.");
            break;
        case CustomerText::Plain:
            break;
    }
    shell::SmsWindowRequest r;
    r.edt_cepnolari = boxText(c, "CEPTEL");
    r.Memo3 = QStringLiteral("Sayin ") + boxText(c, "CARIUNVAN");
    // Plain has no sentence, so its text ends after the greeting, without a trailing line break,
    // ready for the user to write on.
    if (text != CustomerText::Plain) r.Memo3 += QLatin1Char('\n') + line;
    return r;
}

shell::SmsWindowRequest ContractMail::craftsmanSms(Database& db, Transaction& tr, const shell::LoginContext& ctx,
                                                   const columns::RecordValues& c, bool customerInfo)
{
    QString mobile, name;
    const QString code = boxText(c, "USTAKODU");
    // Without a craftsman code, or when no card matches it, number and name stay empty and a
    // request is still returned, leaving the number to be entered.
    if (!code.isEmpty()) {
        Query q(db, tr);
        q.prepare(
            QStringLiteral("select first 1 CEP_TEL, FIRMA_ADI from FIRMALAR where CARIKOD = :c and SIRKETKODU = "
                           ":s order by FIRMA_KODU"));
        q.bind(QStringLiteral("c"), shell::sqlValue(code));
        q.bind(QStringLiteral("s"), shell::sqlValue(ctx.aktifsirketkodu));
        q.execute();
        if (q.next()) {
            mobile = q.value(0).toString().trimmed();
            name = q.value(1).toString().trimmed();
        }
        q.close();
    }
    shell::SmsWindowRequest r;
    r.edt_cepnolari = mobile;
    // The whole chain up to the colon belongs to the customerInfo case: the customer's name on the
    // first line, then address, mobile and installation number on the second. The craftsman's name
    // is used only in the other case, his number in both.
    r.Memo3 = customerInfo ? boxText(c, "CARIUNVAN") + QLatin1Char('\n') + QStringLiteral("Adres:") +
                                 boxText(c, "ADRES") + QStringLiteral(" CepNo:") + boxText(c, "CEPTEL") +
                                 QStringLiteral(" Tes.No:") + boxText(c, "TESISATNO")
                           : QStringLiteral("Sayin ") + name;
    return r;
}

}  // namespace nor::contracts
