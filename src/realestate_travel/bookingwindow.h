#pragma once

#include "recordboxes.h"
#include "recordwindow.h"

#include <QVariantHash>

#include <functional>
#include <optional>

class QComboBox;
class QFormLayout;
class QPushButton;
class QTabWidget;

namespace nor::shell {
class CommandBar;
struct DistinctValueRequest;
}  // namespace nor::shell

namespace nor::realestate {

/// @brief The shape of the travel bookings (the ticket, the counter's
/// ticket lines, the hotel booking): the booking's boxes kept by column over
/// the list of the window's table, the record cycle with its rights, the
/// tabs of scrolled pages that open with the booking, the earlier-value
/// picker, the ticket's stock card, and the buttons of the command bar
/// every booking window has. A window adds its pages, its own pickers and
/// commands, and what its book does differently.
class BookingWindow : public shell::RecordWindow {
    Q_OBJECT
public:
    ~BookingWindow() override;

    /// The entry box of a column; nullptr when the window has none.
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_boxes.box(column); }

    /// The values entered before in a column. Unset: the program's picker.
    std::function<std::optional<QString>(const QString& column)> pickValue;

    QTabWidget* PageControl1 = nullptr;
    QPushButton *btn_kaydet = nullptr, *btn_yeni = nullptr, *btn_degistir = nullptr, *btn_iptal = nullptr,
                *btn_sil = nullptr, *btn_kapat = nullptr;

protected:
    /// The captions and hints of the record cycle's buttons, which differ a little per window.
    struct CycleTexts {
        QString newText;
        QString changeHint;
        QString cancelHint;
        QString removeText;
        QString removeHint;
    };

    BookingWindow(shell::Session& session, Messages& messages, const shell::ModuleWindowDefinition& definition,
                  const columns::TableRecords& bookings, QWidget* parent);

    virtual shell::RecordOutcome removeStored(qint64 key) = 0;
    /// The window's list opened again standing on `key` (0: the first booking).
    virtual void reopen(qint64 key) = 0;
    /// The list's current booking shown (nothing while a booking is open for entry); the boxes show it
    /// unless a window shows more.
    virtual void rowChanged() { showCurrent(); }

    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override { return m_boxes.box(field); }
    bool mayRun(Command command) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;

    /// The tabs in the entry panel's place, holding most of the window over the list.
    void addTabs();
    /// A scrolled tab page; its body. The pages take input only while a booking is open.
    QWidget* page(const QString& title);
    /// The box of `column` in `form` given its picker's "..." button (`name`, `hint`) beside it, in its own row;
    /// the button.
    QPushButton* addPickerButton(QFormLayout* form, const QString& column, const char* name, const QString& hint);
    /// The list's current booking shown in the boxes, or an empty one.
    void showCurrent();
    /// The list's columns under their headings, these columns hidden.
    void captionList(const QStringList& hidden);

    /// The booking of the boxes changed and shown again; false when a box did not read.
    bool edit(const std::function<void(columns::RecordValues&)>& change);
    /// A value entered before in `column` (the picker looking where `request` says) into the booking open for
    /// entry.
    bool takeEarlierValue(const QString& column, const std::function<shell::DistinctValueRequest()>& request);
    /// The same, the values entered before in `column` of `table`.
    bool takeEarlierValueOf(const QString& table, const QString& column);
    /// `run` on leaving any box of `columns` while the booking is open for entry (not while it is shown).
    void onLeaving(const QStringList& columns, const std::function<void()>& run);
    /// The ticket's stock card: code, name, prices, VAT rate and currency; `hook`'s choice when set.
    std::optional<QVariantHash> chooseTicketCard(const std::function<std::optional<QVariantHash>()>& hook);
    /// "Kaydet": the boxes read, `question` asked (not on the second "Değiştir"), `save` run on the booking.
    shell::RecordOutcome saveAsked(const QString& question,
                                   const std::function<shell::RecordOutcome(const columns::RecordValues&)>& save);

    /// The command bar with the record cycle's buttons first.
    shell::CommandBar* startCommandBar(const CycleTexts& texts);
    /// A button of the bar running `click`.
    QPushButton* barButton(shell::CommandBar* bar, const char* name, const QString& text, const QString& hint,
                           const std::function<void()>& click);
    /// "Kapat" (with `closeHint`) closes the bar, after the quick-menu box when `quickMenu`; the bar goes above
    /// the window's body. The quick-menu box, or nullptr.
    QComboBox* finishCommandBar(shell::CommandBar* bar, const QString& closeHint, bool quickMenu);
    /// The tab pages, the record buttons usable only while locked (with `whenLocked`) and the list follow the lock,
    /// the locked state from the start; the boxes follow the list's current booking.
    void followLock(const QList<QWidget*>& whenLocked = {});

    shell::Session& m_session;
    RecordBoxes m_boxes;
    QList<QWidget*> m_pages;
    /// The right refusals name the right they want (".(Yetki:YeniKayıt)" …).
    bool m_namedRights = false;
};

}  // namespace nor::realestate
