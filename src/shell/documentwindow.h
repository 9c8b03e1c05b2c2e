#pragma once

#include "documentframe.h"
#include "documentlinegrid.h"
#include "modulewindow.h"

#include <QStringView>

#include <optional>

class QLineEdit;

namespace nor::columns {
struct ColumnList;
}

namespace nor::shell {

/// @brief The frame of document windows (a header with lines: the invoice,
/// the delivery note, the order): a module window whose commands "Yeni",
/// "Kaydet", "Değiştir", "İptal" and "Sil" (buttons, menu items and keys)
/// run the document's cycle (DocumentFrame, the window's controller), whose
/// lock shows the cycle's state, whose closing asks the cycle's close
/// questions, with the line grid and its entry keys and the stock pickers
/// that add lines.
///
/// A window derives from it, builds its header and its grid (lineGridOf),
/// and supplies what differs: the controller (document()), the showing
/// (refresh(), which calls showLock() first), the lines a picked stock
/// makes, and "İptal".
class DocumentWindow : public ModuleWindow {
    Q_OBJECT
public:
    DocumentWindow(Session& session, Messages& messages, ModuleWindowDefinition definition, QWidget* parent = nullptr);
    ~DocumentWindow() override;

    // Commands, as the buttons, menu items and keys call them.
    virtual bool btn_yeniClick();
    virtual bool btn_kaydetClick();
    virtual bool btn_degistirClick();
    virtual bool btn_iptalClick() = 0;
    virtual bool btn_silClick();
    /// "Değişikliklerden Vazgeç": what was entered and not yet stored is
    /// dropped after the document's question; the stored document shows again.
    virtual bool VazgecClick();
    /// The caption of that command, in the menu of the windows that offer it.
    static const QString kDiscardCaption;
    /// "Malzeme Adı Arama" (F10) and "Malzeme Kodu Arama" (F11): the stock
    /// picker serves this window's transfer; the chosen card makes a new line.
    bool MalzemeAdArama1Click() { return pickStock(true); }
    bool MalzemeKoduArama1Click() { return pickStock(false); }

protected:
    /// The document's cycle: the window's controller.
    [[nodiscard]] virtual DocumentFrame& document() = 0;
    [[nodiscard]] const DocumentFrame& document() const { return const_cast<DocumentWindow*>(this)->document(); }
    /// Shows what the controller holds; begins with showLock().
    virtual void refresh() = 0;
    /// Shows a command's outcome; returns it.
    bool run(bool done)
    {
        refresh();
        return done;
    }
    /// The lock as the cycle holds it: the entry panel opens or locks (only
    /// when that changes: opening moves the focus to the first header box),
    /// and the caption.
    void showLock();
    /// After "Yeni" started a document: where the focus goes.
    virtual void newStarted() {}
    /// A picked value goes into a header box only while the document is open for entry.
    bool openForPickedValue() override { return document().isOpenForEntry(); }

    /// A header box for the text column `column` as `list` declares it: it
    /// takes no more characters than the column holds, so nothing is cut at
    /// the save.
    [[nodiscard]] static QLineEdit* columnBox(QWidget* parent, const columns::ColumnList& list, QStringView column);
    /// The characters the text column `column` holds as `list` declares it
    /// (a box's maximum length); no limit for a column the list does not hold.
    [[nodiscard]] static int columnWidth(const columns::ColumnList& list, QStringView column);
    /// A header box for a typed date: it takes the longest form a date is typed in.
    [[nodiscard]] static QLineEdit* dateBox(QWidget* parent);

    /// The line grid over `captions`, walking `entry`; the window's lines are `lineCount()`.
    DocumentLineGrid* lineGridOf(const QStringList& captions, DocumentLineGrid::EntryColumns entry, QWidget* parent);
    /// The rows of the line grid that hold lines.
    [[nodiscard]] virtual int lineCount() const = 0;

    /// A stock picker by name or by code, as the window sets it up: the chosen card's key; none when cancelled.
    [[nodiscard]] virtual std::optional<qint64> chooseStock(bool byName) = 0;
    /// A new line from the card of `key`, chosen by name or by code.
    virtual bool addPickedStock(qint64 key, bool byName) = 0;
    /// The stock pickers' road: the document open for entry, the card chosen, its line.
    bool pickStock(bool byName);

    /// Closing: the cycle's close questions; a refused save keeps the window open.
    void done(int result) override;
    /// The cycle's close questions were asked by done(): nothing more to ask.
    bool mayCloseWithEntry() override { return true; }
    /// The window closes (after the close questions let it).
    virtual void closing() {}

private:
    class CommandKeysFirst;
    CommandKeysFirst* m_commandKeys = nullptr;
    DocumentLineGrid* m_lineGrid = nullptr;
};

}  // namespace nor::shell
