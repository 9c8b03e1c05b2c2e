#pragma once

#include "contractmateriallist.h"
#include "opendocuments.h"
#include "requests/contractrequests.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace nor {
class Messages;
}

namespace nor::shell {
class ModuleOpener;
struct Session;
}  // namespace nor::shell

namespace nor::orders {
struct OrderPrint;
}

namespace nor::contracts {

/// @brief "Malzeme Listesi": the priced bill of quantities of a contract or
/// a survey (ContractMaterialList). The lists of the document one after the
/// other, the current one's header and lines; a line picked from the stock
/// cards or typed in the grid is computed and stored at once with the
/// list's totals; the pricing tool, the print, the export and the transfer.
/// While it is open, the stock picker's "Secilenleri Aktar" adds its lines.
class Tfrm_malzemelistesi : public QDialog, public stock::DocumentLineTarget {
    Q_OBJECT
public:
    static inline const QString kWindowClass = shell::MaterialListRequest::kWindowClass;

    Tfrm_malzemelistesi(shell::Session& session, Messages& messages, shell::MaterialListRequest request,
                        QWidget* parent = nullptr);
    ~Tfrm_malzemelistesi() override;

    /// The opener the transfer and the stock picker go through, and the open documents it registers with.
    void setOpener(shell::ModuleOpener* opener, stock::OpenDocuments* documents);

    [[nodiscard]] const shell::MaterialListRequest& request() const { return m_request; }
    [[nodiscard]] const QList<orders::OrderHeader>& lists() const { return m_headers; }
    /// The list shown; none before one exists.
    [[nodiscard]] const orders::OrderHeader* current() const;
    [[nodiscard]] const QList<orders::OrderLine>& lines() const { return m_lines; }

    bool btn_kaydetClick();  ///< "Kaydet" (F5)
    bool btn_yeniClick();    ///< "Yeni" (F2)
    void btn_iptalClick();   ///< "İptal" (F3): the header as stored
    /// "Malzeme Adı Arama" (F10), a double-click on the lines: the stock into
    /// the current line, a new line when the grid has none chosen.
    bool MalzemeAdiArama1Click(bool newLine = false);
    /// A typed cell of the lines: the line computed and stored.
    bool lineCellEdited(int row, int column);
    bool btn_satirsilClick();        ///< the current line removed
    bool btn_uygulaClick();          ///< "Uygula": the pricing tool
    bool Aktarma1Click();            ///< "Aktarma" (Ctrl+Alt+A): the document-transfer window
    bool MalzemeListesiBas1Click();  ///< "Malzeme Listesi Bas": the current list printed
    void move(int where);            ///< 0 first, 1 previous, 2 next, 3 last
    bool btn_kapatClick();           ///< "    Kapat   " (Ctrl+K): saved, then closed

    /// The stock picker by name: the chosen card's key. Unset: the program's picker.
    std::function<std::optional<qint64>()> pickStock;
    /// Shows a prepared print. Unset: the preview window.
    std::function<void(orders::OrderPrint&)> previewPrint;

    // DocumentLineTarget: the picker's "Secilenleri Aktar".
    [[nodiscard]] stock::DocumentKind documentKind() const override { return stock::DocumentKind::MaterialList; }
    void addLines(const std::vector<stock::PickedStock>& picked) override;
    [[nodiscard]] bool acceptsLines() const override { return current() != nullptr; }

    QHash<QString, QLineEdit*> edits;  ///< every box by its name
    QComboBox *cmb_sonuc, *cmb_fiyatlandirma;
    QTableView* grd_satirlar;
    QPushButton *btn_kaydet, *btn_yeni, *btn_iptal, *btn_degistir, *btn_uygula, *btn_satirsil, *btn_kapat, *btn_ilk,
        *btn_onceki, *btn_sonraki, *btn_son;
    QAction *MalzemeAdiArama1, *ExceleAktar1, *Aktarma1, *MalzemeListesiBas1;

private:
    void build();
    void loadHeaders(qint64 key = 0);
    void showCurrent();
    void showHeader();
    void showLines();
    void showTermTotals();
    [[nodiscard]] MaterialMarkups markups() const;
    /// The header boxes the user types into, read into the list; none (and a message) when one does not read.
    [[nodiscard]] std::optional<orders::OrderHeader> readHeader();
    /// The list lines are written to: the one shown, a new one when none exists.
    bool ensureList();
    bool storeLine(orders::OrderLine& line);
    void surchargeLeft();
    QLineEdit* box(QWidget* parent, const char* name, bool readOnly = false);
    [[nodiscard]] ContractMaterialList rules() const;

    shell::Session& m_session;
    Messages& m_messages;
    shell::MaterialListRequest m_request;
    shell::ModuleOpener* m_opener = nullptr;
    stock::OpenDocuments* m_documents = nullptr;
    QMenuBar* m_menu;
    QStandardItemModel* m_model;
    QList<orders::OrderHeader> m_headers;
    int m_current = -1;
    QList<orders::OrderLine> m_lines;
    bool m_showing = false;  // cells being filled: their changes are no typing
    bool m_pricing = false;  // the pricing tool runs: the term totals stay
};

}  // namespace nor::contracts
