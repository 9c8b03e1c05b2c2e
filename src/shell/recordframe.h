#pragma once

#include "logincontext.h"
#include "rights.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace nor {
class Dataset;
class Messages;
}  // namespace nor

namespace nor::shell {

/// The lock captions and messages of a window; most windows use these.
struct FrameTexts {
    QString locked = QStringLiteral("KAYIT KİLİTLİ");
    QString open = QStringLiteral("KAYIT DÜZENLE");
    /// "Kaydet" while locked.
    QString saveWhileLocked =
        QStringLiteral(" UYARI  KAYIT KİLİTLİ .... Kayıtta Değişiklik Yapmak İstiyorsanız Önce DEĞİŞTİR Tuşuna Basın ");
    /// "Değiştir" on a row whose KILIT is "E" without full rights.
    QString rowLocked =
        QStringLiteral("Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işleme Tam Yetki Sahibi Yetkilidir.");
    /// Status-bar text after a save.
    QString saved = QStringLiteral("KAYIT BAŞARIYLA KAYDEDİLDİ.");
    /// The question "Sil" asks first.
    QString deleteQuestion = QStringLiteral("Bu Kaydı Silmek İstiyormusunuz ? ");
    /// What follows the refusal of the list's exports ("Excele Aktar", the
    /// export dialog) without the export right; most windows add nothing.
    QString exportRefusalSuffix;
};

/// The record life every module window shares, without its widgets: rights
/// guards on the main dataset, the lock state machine (locked, inserting,
/// open for change), new-record defaults, and the commands "Yeni", "Kaydet",
/// "Değiştir", "İptal" and "Sil". The window wires its buttons to these
/// commands and follows lockChanged() to enable its panel and grid.
class RecordFrame : public QObject {
    Q_OBJECT
public:
    enum class State { Locked, Inserting, Open };

    using Texts = FrameTexts;

    static const QString kSaveFirst;       ///< "Önce İşlemi Kaydetmelisiniz ! "
    static const QString kDeleteQuestion;  ///< "Bu Kaydı Silmek İstiyormusunuz ? "
    static const QString kDeleted;         ///< " Kayıt  Silindi "

    RecordFrame(Session& session, Messages& messages, Dataset& dataset, Rights rights, Texts texts = {});
    ~RecordFrame() override;

    /// Save checks of the window, run at "Kaydet" while inserting: every
    /// problem is collected and shown in one message; the first one's field
    /// name (when given) is where the focus goes.
    struct Problem {
        QString message;
        QString field;
    };
    std::function<QList<Problem>(Dataset&)> validate;
    /// Window-specific defaults of a new row, after the common set.
    std::function<void(Dataset&)> newRecordDefaults;

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] bool isLocked() const { return m_state == State::Locked; }
    /// The lock caption the window shows.
    [[nodiscard]] QString lockCaption() const { return isLocked() ? m_texts.locked : m_texts.open; }
    /// "evet" while the panel is open, "hayır" while locked.
    [[nodiscard]] QString kilitflag() const { return isLocked() ? QStringLiteral("hayır") : QStringLiteral("evet"); }
    [[nodiscard]] const Rights& rights() const { return m_rights; }
    void setRights(const Rights& r) { m_rights = r; }
    [[nodiscard]] const Texts& texts() const { return m_texts; }

    void ekraniac();
    void ekranikilitle();
    /// Opens the panel on a new record that the window's rules started
    /// (windows that do not insert through the dataset).
    void startInserting();

    bool btn_yeniClick();
    bool btn_kaydetClick();
    bool btn_degistirClick();
    bool btn_iptalClick();
    bool btn_silClick();

    /// True when the right is granted; otherwise shows the refusal (the base
    /// text followed by `suffix`) and returns false.
    bool require(Right right, const QString& suffix = {});

signals:
    void lockChanged(bool locked);
    void statusMessage(const QString& text);
    void focusField(const QString& field);

private:
    void installGuards();
    void commonDefaults();
    bool post();

    Session& m_session;
    Messages& m_messages;
    Dataset& m_dataset;
    Rights m_rights;
    Texts m_texts;
    State m_state = State::Locked;
};

}  // namespace nor::shell
