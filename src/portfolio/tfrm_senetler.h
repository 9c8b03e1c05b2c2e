#pragma once

#include "paperwindow.h"

namespace nor::portfolio {

/// @brief "Senetler": the window of the company's promissory notes (module "senet").
class Tfrm_senetler : public PaperWindow {
    Q_OBJECT
public:
    Tfrm_senetler(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_senetler() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
};

}  // namespace nor::portfolio
