#pragma once

#include "salesterms.h"
#include "stockrecordwindow.h"

namespace nor::stock {

/// @brief "Satış Şartı": the sales terms of product groups, shared by
/// every company. Callers that filter by a group set `urungrubu` before
/// showing it.
class Tfrm_satissartlari : public StockRecordWindow {
    Q_OBJECT
public:
    Tfrm_satissartlari(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_satissartlari() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    /// The product group the window lists; empty: every row.
    QString urungrubu;

    /// "Bu Grubun Tüm Alım Şartları", "Tüm Alım Şartları",
    /// "Tarih ve Grup a Göre Sırala", "İlgili ye Göre Sırala".
    void BuGrubunTumAlimSartlari1Click();
    void TumAlimSartlari1Click();
    void TarihveGrupaGoreSirala1Click();
    void IlgiliyeGoreSirala1Click();

protected:
    shell::RecordOutcome newRow(RecordValues& row) override;
    shell::RecordOutcome saveRow(const RecordValues& row, bool isNew) override;
    shell::RecordOutcome removeRow(qint64 key) override;
    [[nodiscard]] ListStatement listStatement() const override;
    [[nodiscard]] std::optional<ListStatement> sortedList(const QString& field) const override;

private:
    [[nodiscard]] SalesTerms terms() const;
};

}  // namespace nor::stock
