#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/settings.h"

// The request records of the game server log, serialized with these field names.
struct NetReqCommon {
  std::string platform = "android";
  std::string project = engine::Settings::GetString("analytics.projectCode");  // the product's two-letter code
  std::string deviceId = "test";
  std::string adId;
  std::string byEvent;
};

struct NetReqBody {
  NetReqCommon COMMON;
};

struct NetReqInAppLogData {
  std::string price;
  std::string order_id;
  std::string receipt;
};

struct NetReqBodyInAppLog {
  NetReqCommon COMMON;
  NetReqInAppLogData DATA;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(NetReqCommon, platform, project, deviceId, adId, byEvent)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(NetReqBody, COMMON)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(NetReqInAppLogData, price, order_id, receipt)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(NetReqBodyInAppLog, COMMON, DATA)
