#pragma once

#include <QString>

/// @brief What the shared SMS, e-mail and quick task dialogs are opened with.
namespace nor::shell {

/// The SMS dialog: the mobile numbers (";"-separated) and the prepared
/// text; the caller reads nothing back.
struct SmsWindowRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_smsgonderme");
    QString edt_cepnolari;
    QString Memo3;
};

/// The e-mail dialog: recipients, subject, attachment path and body, any
/// of them empty; the caller reads nothing back.
struct EmailWindowRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_emailgonderme");
    QString Edit5;
    QString Edit6;
    QString Edit7;
    QString Memo2;
    /// `Edit5` replaces the window's default recipient even when empty.
    bool replacesRecipient = false;
};

/// The quick task dialog: the record a user looks at becomes a task of
/// `GOREVLER`. The opener copies the customer's data, its document word
/// ("FATURA", "CARI", "SİPARİŞ", …) and the record's number; the caller
/// reads nothing back.
struct TaskWindowRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_gorevatama");
    QString gorev_email;
    QString gorev_yetkili;
    QString gorev_il;
    QString gorev_ilce;
    QString gorev_tel;
    QString gorev_ceptel;
    QString gorev_adres;
    QString gorev_isaciklama;  ///< the job's text, when the opener has one
    QString gorev_evrakturu;   ///< the document word
    QString gorev_evrakno;     ///< the record's number, as text
    QString gorev_carikod;
    QString gorev_cariunvan;
};

/// The e-mail form: one recipient's address and name, set by the caller
/// (the translators' list); the caller reads nothing back.
struct MailFormRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_mailgonder");
    QString edt_alicimaili;
    QString edt_aliciadi;
};

/// The dialer: the number to dial ("9," and an account's telephone as its
/// field shows it).
struct DialerRequest {
    static inline const QString kWindowClass = QStringLiteral("TfrmTAPICall");
    QString number;
};

/// The call log of one call-list entry: its number and the customer name
/// its new calls get; the caller reads nothing back.
struct CallLogRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_callarama");
    qint64 entry = 0;
    QString customer;
};

/// The contacts of an account: its code and title; the caller reads nothing back.
struct ContactsRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_altdepartman");
    QString altdepartman_carikod;
    QString altdepartman_cariunvan;
};

/// The missing works of one contract: its account code, its customer's
/// title and telephone, which new jobs take; the caller reads nothing back.
struct MissingWorksRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_eksikisler");
    QString eksik_sozlesmeno;
    QString eksik_musteriadi;
    QString eksik_tel;
};

/// The announcement reports, opened as they are.
struct AnnouncementReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_duyuraporlari");
};

/// The reminder board. The main menu's timer asks for it only when
/// something is due: an empty board is not opened over the desktop.
struct ReminderBoardRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_uyari");
    bool onlyWhenDue = false;
};

}  // namespace nor::shell
