#pragma once

#include "bookingwindow.h"
#include "hotelbook.h"
#include "hotelprices.h"

#include <QVariantHash>

#include <functional>
#include <optional>

class QPushButton;
class QTabWidget;

namespace nor::shell {
struct LayoutPrint;
}

namespace nor::realestate {

class Tfrm_rezervasyonraporlari;

/// @brief "OTEL REZERVASYON": the agency's hotel bookings in a list and the
/// current one on the tabs "Genel Bilgiler" and "Fatura Bilgileri", in the
/// record cycle of the frame under the rights of "otelrezervasyon", with
/// the calculator's tab, all on the page "Rezervasyon Girişi" beside the
/// report page "Rezervasyon Raporları": the
/// customer, hotel and service pickers, the nights and totals run when a
/// box of theirs is left, the earlier values of a box on a double-click,
/// the copy, and "Faturalaştır", which invoices the booking and opens the
/// invoice. A save posts the booking's account rows ("OTEL").
class Tfrm_otelrezervasyon : public BookingWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_otelrezervasyon");
    static const QString kCopyWhileOpen;  ///< "Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin."
    static const QString kNoCustomer;     ///< "Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz"

    Tfrm_otelrezervasyon(shell::Session& session, Messages& messages, qint64 key = 0, QWidget* parent = nullptr);
    ~Tfrm_otelrezervasyon() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] HotelBook book() const;

    /// The account picker: the customer's, or the hotel's (cards of kind
    /// "OTEL" only); the card's columns, none when cancelled. Unset: the program's picker.
    std::function<std::optional<QVariantHash>(bool hotel)> pickAccount;
    /// The stock picker by name: code and name; none when cancelled. Unset: the program's picker.
    std::function<std::optional<std::pair<QString, QString>>()> pickStock;
    /// The price agreements of a hotel and a stock: the chosen one's sales
    /// and purchase price. Unset: the program's picker.
    std::function<std::optional<std::pair<double, double>>(const QString& hotel, const QString& stock)> pickAgreement;
    /// The invoice picker: the chosen invoice's number and date. Unset: the program's picker.
    std::function<std::optional<std::pair<QString, QDateTime>>()> pickInvoice;

    /// "Müşteri Carı Kart Arama", "Otel Arama", "Stok Kart Arama".
    bool pickCustomer();
    bool pickHotel();
    bool pickService();
    /// A double-click on a box with earlier values: the chosen value into the booking.
    bool pickEarlierValue(const QString& column);
    /// Leaving a date box: the nights; leaving a night, room, price or VAT box: the totals.
    bool takeNights();
    bool recompute();
    /// A double-click on a customer price box: the hotel's agreed sales and
    /// purchase prices for the service become the customer's and the hotel's
    /// price in that box's currency, and the totals follow.
    bool lookUpPrice(HotelPrices::Currency currency);
    /// "Kopyasını Oluştur": a stored copy of the booking shown, open for change.
    bool copyBooking();
    /// "Faturalaştır": the booking as an invoice, opened in the invoice window.
    bool invoiceBooking();
    /// "C.H": the customer's account ledger, under `OZELYETKI1`.
    bool openCustomerLedger();
    /// "Fatura Bul": an invoice's number and date into the booking.
    bool findInvoice();
    /// "Dosya Yönetimi": the stored booking's files, under `EKVERIGIR`.
    bool DosyaYonetimi1Click();
    /// "Rezervasyon Kaydı Ara": the booking picker; the chosen booking
    /// becomes the current row when the list holds it.
    bool findBooking();
    /// "Bu … Ait Tüm Rezervasyonlar": the company's bookings sharing the
    /// current booking's value of the column, by entry date.
    bool listSharing(HotelBook::Shared column);
    /// "Voucher Formu Yazdır": the voucher layout over the current booking, under `RAPOR`.
    bool printVoucher();
    /// The booking picker: the chosen key, none when cancelled. Unset: the program's picker.
    std::function<std::optional<qint64>()> pickRecord;
    /// The voucher print. Unset: the program's preview.
    std::function<void(shell::LayoutPrint&)> preview;

    /// "Kaydet" stores a locked booking again as it is, with its account rows.
    bool btn_kaydetClick() override;

    QPushButton* btn_ara;
    QPushButton* BitBtn4;            ///< "Voucher Formu Yazdır"
    QAction* RezervasyonRaporlari1;  ///< "Rezervasyon Raporları"
    QList<QAction*> sharedLists;     ///< "Bu Müşteriye Ait Tüm Rezervasyonlar" … in Shared order
    QPushButton *SpeedButton3, *btn_cari, *btn_carihareket;
    QPushButton *btn_carikod, *btn_carikod2, *BitBtn8, *BitBtn7, *btn_numuneara;
    QAction* DosyaYonetimi1;
    QTabWidget* pgc_sayfalar = nullptr;  ///< "Rezervasyon Girişi", "Rezervasyon Raporları"
    /// The report of "Rezervasyon Raporları", made as its page first shows.
    Tfrm_rezervasyonraporlari* reports = nullptr;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    void loadData() override;
    shell::RecordOutcome removeStored(qint64 key) override { return book().remove(key); }
    void reopen(qint64 key) override { openList(key); }
    /// The stored booking's notes, kind "OTEL".
    std::optional<shell::NotesTarget> notesTarget() override;

private:
    void buildGeneralPage(QWidget* body);
    void buildInvoicePage(QWidget* body);
    void buildCommands();
    /// The calculator's tab and the window's two pages.
    void buildPages();
    void openList(qint64 key = 0);
    std::optional<QVariantHash> chooseAccount(bool hotel);

    qint64 m_startKey = 0;
};

}  // namespace nor::realestate
