#pragma once

#include "app/RunReport.h"

namespace app {

// The game's part of the run report: the saved record and the running battle.
class GameReport : public ReportProvider {
public:
    std::optional<nlohmann::ordered_json> record() const override;
    std::optional<nlohmann::ordered_json> battle() const override;
    // One entry per task of the record, in task order.
    std::optional<nlohmann::ordered_json> tasks() const override;
};

} // namespace app
