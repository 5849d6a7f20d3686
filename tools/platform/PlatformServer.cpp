/*
 * Runs the platform's HTTP server over one store. The constructor opens the store, loads or makes
 * the keys, builds the services and registers the routes; Bind then fixes the address, and Serve
 * or Start accepts requests. Game calls registered through Api are inflated and parsed there, and
 * the "P" object goes to one action. An order is created by the game, becomes paid through a
 * signed notice, and is delivered through PayResult, with a reported state in between for clients
 * that confirm what they received.
 */
#include "PlatformServer.hpp"

#include "AccountService.hpp"
#include "HouseAdService.hpp"
#include "ServerCrypto.hpp"
#include "ServerText.hpp"
#include "UpdateService.hpp"

#include "engine/core/AtomicFile.hpp"
#include "engine/net/Deflate.hpp"
#include "engine/net/WWWForm.hpp"

#include <httplib.h>
#include <sys/stat.h>

#include <chrono>
#include <set>
#include <thread>

namespace cw::platform {
namespace {

using Json = PlatformServer::Json;

// Bounds the inflated size of an API body: 1 << 20 is 1,048,576 bytes. Routes sets the limit for
// request bodies as received to eight times this, 8,388,608 bytes, for the whole server.
constexpr std::size_t kMaxBody = 1u << 20;
// Caps both the records in one upload and the order ids in one "delivered" list. The refusal texts
// in ReportUpload and PayResult spell out 50, so they have to change with it.
constexpr std::size_t kMaxBatch = 50;

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The products a fresh platform sells (ids and goods as the shop reads them).
Json DefaultProducts() {
    // The store ids are those the game's shop cells, starter pack and VIP club name.
    auto product = [](int id, const char* name, const char* storeId, double us, double cn, int order, Json payload,
                      int type = 0) {
        // The record is stored whole as JSON text. OrderList sends it on as it is, CreateOrder
        // reads the two prices from it and PayResult the payload, so these member names are shared
        // with all three.
        return Json{{"id", id},
                    {"name", name},
                    {"payload", std::move(payload)},
                    {"info", {{"name", name}, {"desc", name}, {"img", name}, {"type", type}}},
                    {"usPrice", us},
                    {"cnPrice", cn},
                    {"order", order},
                    {"googlePlayID", storeId}};
    };
    return Json::array({
        product(1, "coins_small", "buy_gold_001", 0.99, 6, 1, Json::array({{{"itemId", 8}, {"amount", 100}}})),
        product(2, "coins_large", "buy_gold_003", 4.99, 30, 2, Json::array({{{"itemId", 8}, {"amount", 600}}})),
        product(3, "starter_pack", "product_gift_new", 1.99, 12, 3,
                Json::array({{{"itemId", 8}, {"amount", 100}},
                             {{"itemId", 0}, {"amount", 2}},
                             {{"itemId", 1}, {"amount", 2}},
                             {{"itemId", 2}, {"amount", 2}},
                             {{"itemId", 3}, {"amount", 2}},
                             {{"type", "StarterPack"}}})),
        product(4, "remove_ads", "remove_ads", 2.99, 18, 4, Json::array({{{"type", "RemoveAds"}}}), 1),
        product(5, "vip_month", "product_vip_1", 2.99, 18, 5, Json::array({{{"type", "VIP"}, {"days", 30}}}), 2),
    });
}

} // namespace

// The order of steps matters: the folder must exist before the store and the key files are opened
// in it, and the store before the services that refer to it. address_ is still empty here;
// HouseAdService keeps a reference to the string and so sees the value that Bind sets later.
PlatformServer::PlatformServer(std::filesystem::path dataFolder) : data_(std::move(dataFolder)) {
    std::filesystem::create_directories(data_);
    store_ = std::make_unique<PlatformStore>(data_);
    adminKey_ = KeyFile("admin.key");
    merchantKey_ = KeyFile("merchant.key");
    // Seeds only an empty table, so a change to DefaultProducts does not reach a data folder that
    // already holds products.
    if (store_->Query("SELECT COUNT(*) FROM products")[0][0] == PlatformStore::Value(std::int64_t{0}))
        for (const Json& p : DefaultProducts())
            store_->Exec("INSERT INTO products (id, record) VALUES (?, ?)",
                         {p["id"].get<std::int64_t>(), p.dump()});
    http_ = std::make_unique<httplib::Server>();
    accounts_ = std::make_unique<AccountService>(*store_);
    ads_ = std::make_unique<HouseAdService>(*store_, address_);
    updates_ = std::make_unique<UpdateService>(data_ / "update", address_);
    Routes();
}

PlatformServer::~PlatformServer() {
    // The server thread works on the members, so it has to be joined before they are destroyed.
    Stop();
}

// Returns the key kept in the named file, or makes and stores one, so that keys stay the same over
// restarts. A file with fewer than 32 bytes counts as having no key and is replaced. Only the
// first 64 bytes are used, so a 64-character key followed by a newline reads the same as one
// without it.
std::string PlatformServer::KeyFile(const std::string& name) {
    const auto file = data_ / name;
    if (auto key = AtomicFile::Read(file); key && key->size() >= 32) return key->substr(0, 64);
    const std::string key = ServerCrypto::RandomHex(32);
    // A key that was not saved would differ at the next start and void the signatures made with
    // it, so a failed write ends the construction instead.
    if (!AtomicFile::Write(file, key)) throw std::runtime_error("cannot write " + file.string());
    ::chmod(file.c_str(), 0600);
    return key;
}

void PlatformServer::SetTrace(std::function<void(const ApiCall&)> trace) {
    // Api calls the trace with this mutex held. A swap therefore waits for a running call to end,
    // and the old function is not called again once this returns.
    std::lock_guard lock(traceMutex_);
    trace_ = std::move(trace);
}

// Port 0 lets the system choose a free port, so callers need the returned number. Any failure
// gives -1 and leaves address_ unchanged.
int PlatformServer::Bind(const std::string& host, int port) {
    const int bound =
        port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
    if (bound <= 0) return -1;
    // The trailing slash is part of the value: "pay/notify" and the ad paths are appended without
    // one of their own, and ProviderCheckout cuts it off again. Handlers read the address without
    // a lock, so it has to be set before requests are served.
    address_ = "http://" + host + ":" + std::to_string(bound) + "/";
    return bound;
}

// Blocks the calling thread until the server is stopped, and needs a successful Bind first. Start
// does both, with this call on a thread of its own.
void PlatformServer::Serve() {
    http_->listen_after_bind();
}

int PlatformServer::Start(const std::string& host, int port) {
    const int bound = Bind(host, port);
    if (bound < 0) return -1;
    // The socket listens from Bind on: a client that connects before the thread accepts waits in the backlog.
    thread_ = std::thread([this] { Serve(); });
    return bound;
}

void PlatformServer::Stop() {
    if (thread_.joinable()) {
        // A stop before the thread has begun to listen would be missed, and the join would hang.
        while (!http_->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        http_->stop();
        thread_.join();
    } else if (http_) {
        // Taken when Serve runs on the caller's own thread, when nothing was started, or when an
        // earlier Stop has already joined the thread.
        http_->stop();
    }
}

void PlatformServer::Routes() {
    // httplib reads "Content-Encoding: deflate" as zlib-wrapped data and refuses the raw DEFLATE the
    // API speaks, so API bodies are inflated here and httplib is shown no encoding.
    http_->set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
        // This handler runs before httplib reads the body, so the header is gone in time.
        // Comparing rfind from position 0 with 0 tests for a prefix: "/api/order/getlist" matches,
        // "/provider/pay" does not and keeps its headers.
        if (req.path.rfind("/api/", 0) == 0 && req.has_header("Content-Encoding")) {
            // httplib decides how to read the body from the headers of this same request object,
            // so the change has to be made in place, although the handler is given it as const.
            auto& request = const_cast<httplib::Request&>(req);
            // Api still checks the encoding, so the value is saved under another name before the
            // header is erased.
            request.set_header("X-Api-Encoding", req.get_header_value("Content-Encoding"));
            request.headers.erase("Content-Encoding");
        }
        // Unhandled lets the normal routing go on; Handled would end the request here.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http_->set_payload_max_length(kMaxBody * 8);
    // Idle connections go soon, so a stop does not wait long for them.
    http_->set_keep_alive_timeout(1);
    Api("/api/report/upload", [this](const Json& p) { return ReportUpload(p); });
    Api("/api/report/alive", [this](const Json& p) { return ReportAlive(p); });
    Api("/api/feedback/redpoint", [this](const Json& p) { return FeedbackRedPoint(p); });
    Api("/api/client/useredeemcode", [this](const Json& p) { return UseRedeemCode(p); });
    Api("/api/order/getlist", [this](const Json& p) { return OrderList(p); });
    Api("/api/order/createorder", [this](const Json& p) { return CreateOrder(p); });
    Api("/api/order/getpayresult", [this](const Json& p) { return PayResult(p); });
    accounts_->Register(*http_);
    ads_->Register(*http_);
    updates_->Register(*http_);
    FeedbackPage();
    PaymentNotify();
    ProviderCheckout();
    AdminRoutes();
}

// Puts an action behind the common envelope: raw DEFLATE around a JSON object whose "P" member
// holds the parameters. The action can rely on P being an object but must check each member
// itself. The path and action are copied into the handler because it outlives this call.
void PlatformServer::Api(const std::string& path, Action action) {
    http_->Post(path, [this, path, action](const httplib::Request& req, httplib::Response& res) {
        ApiCall call{path,
                     req.get_header_value("Content-Type"),
                     req.get_header_value("X-Api-Encoding"),
                     req.get_header_value("Transfer-Encoding"),
                     req.body,
                     {}};
        const auto inflated = Deflate::Decompress(req.body, kMaxBody);
        if (inflated) call.json = *inflated;
        {
            // The trace gets the call before it is judged, so refused bodies show up too, with
            // json left empty if the body did not inflate.
            std::lock_guard lock(traceMutex_);
            if (trace_) trace_(call);
        }
        Json reply;
        // With exceptions turned off, bad JSON yields a discarded value. That is not an object, so
        // it ends in the same refusal as JSON of the wrong shape.
        const Json body = inflated ? Json::parse(*inflated, nullptr, false) : Json();
        if (call.contentEncoding != "deflate" || !inflated)
            reply = Fail("Body is not raw DEFLATE data");
        else if (!body.is_object() || !body.contains("P") || !body["P"].is_object())
            reply = Fail("Body is not a JSON object with an object \"P\"");
        else {
            // An exception in an action, such as a JSON type error, becomes a normal failure
            // reply, so the client can parse the answer in the usual way.
            try {
                reply = action(body["P"]);
            } catch (const std::exception& e) {
                reply = Fail(std::string("Server error: ") + e.what());
            }
        }
        res.set_content(reply.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
    });
}

// On a mismatch the 403 answer is already written, so a caller has only to return.
bool PlatformServer::IsAdmin(const httplib::Request& req, httplib::Response& res) const {
    if (ServerCrypto::Equal(req.get_header_value("X-Admin-Key"), adminKey_)) return true;
    res.status = 403;
    res.set_content("admin key required", "text/plain");
    return false;
}

// --- reporting ----------------------------------------------------------------------------------

Json PlatformServer::ReportUpload(const Json& p) {
    // All records are checked before the first one is stored, so a single malformed record refuses
    // the whole upload. An empty list passes and simply fetches the settings.
    const auto logs = p.find("logs");
    if (logs == p.end() || !logs->is_array()) return Fail("logs missing");
    if (logs->size() > kMaxBatch) return Fail("more than 50 records in one upload");
    if (!p.contains("time") || !p["time"].is_number_integer()) return Fail("time missing");
    static const std::set<std::string> kTypes = {"open", "close", "login"};
    bool open = false;
    for (const Json& record : *logs) {
        if (!record.is_object() || !kTypes.contains(ServerText::Str(record, "type")) ||
            ServerText::Str(record, "sid").empty() || !record.contains("time") ||
            !record["time"].is_number_integer())
            return Fail("malformed record");
        // The checks above have made sure that "type" is there, which operator[] on a const object
        // requires.
        open |= record["type"] == "open";
    }
    const std::string appId = ServerText::Str(p, "appId");
    const std::string udid = ServerText::Str(p, "udid");
    // One open record in the batch is enough to require these members; an upload with only close
    // or login records may leave them out.
    if (open && (appId.empty() || udid.empty() || !p.contains("info") || !p["info"].is_object()))
        return Fail("open records need appId, udid and info");
    // The batch is written in one transaction. OR IGNORE skips a record that clashes with a stored
    // one, so an upload sent a second time does not fail on what is already there.
    store_->Transaction([&] {
        for (const Json& record : *logs)
            store_->Exec(
                "INSERT OR IGNORE INTO reports (received, app_id, udid, type, sid, time, record) VALUES "
                "(?,?,?,?,?,?,?)",
                {Now(), appId, udid, ServerText::Str(record, "type"), ServerText::Str(record, "sid"),
                 record["time"].get<std::int64_t>(), record.dump()});
        return 0;
    });
    // The reply brings the values from "/admin/settings" to the client. Until they are set, hbTime
    // is 60 and config an empty object; stored text that is not an object is also sent as an empty
    // one.
    const Json config = Json::parse(store_->Setting("config").value_or("{}"), nullptr, false);
    const int hbTime = std::stoi(store_->Setting("hbTime").value_or("60"));
    return Ok({{"hbTime", hbTime}, {"config", config.is_object() ? config : Json::object()}});
}

Json PlatformServer::ReportAlive(const Json& p) {
    const std::string session = ServerText::Str(p, "sessionId");
    if (session.empty()) return Fail("sessionId missing");
    // The first beat of a session inserts a row with beats 1, and later ones add to it and move
    // the time: three calls leave beats at 3 and last at the time of the third.
    store_->Exec(
        "INSERT INTO alive (session_id, beats, last) VALUES (?, 1, ?) ON CONFLICT(session_id) DO UPDATE "
        "SET beats = beats + 1, last = excluded.last",
        {session, Now()});
    return Ok(true);
}

Json PlatformServer::FeedbackRedPoint(const Json& p) {
    const std::string uid = ServerText::Str(p, "uid");
    if (uid.empty()) return Fail("uid missing");
    // Counts the admin's replies that the player has not seen; opening the feedback page clears
    // them. COUNT gives one row even when nothing matches, so rows[0] needs no check.
    const auto rows = store_->Query(
        "SELECT COUNT(*) FROM feedback WHERE uid = ? AND from_player = 0 AND unread = 1", {uid});
    return Ok(PlatformStore::Int(rows[0][0]) > 0);
}

// --- redeem codes -------------------------------------------------------------------------------

Json PlatformServer::UseRedeemCode(const Json& p) {
    const std::string uid = ServerText::Str(p, "uid");
    // "/admin/redeem" normalises codes with the same function before storing them, so the two
    // forms can be compared directly.
    const std::string code = ServerText::NormalizedCode(ServerText::Str(p, "code"));
    if (uid.empty()) return Fail("uid missing");
    if (code.empty()) return Fail("兑换码无效");
    // The checks and the writes share one transaction, so the use is recorded against the same
    // state that was checked.
    return store_->Transaction([&]() -> Json {
        const auto rows = store_->Query("SELECT rewards, uses_left FROM redeem_codes WHERE code = ?", {code});
        if (rows.empty()) return Fail("兑换码无效");
        // Tested before the remaining uses, so a player who has redeemed a code is told so even
        // after it has run out.
        if (!store_->Query("SELECT 1 FROM redeem_uses WHERE code = ? AND uid = ?", {code, uid}).empty())
            return Fail("兑换码已使用");
        // uses_left has three meanings: 0 is used up, a positive number counts down, and a
        // negative one is unlimited and never changes. A code made with 2 uses serves two players,
        // and the third is refused here.
        const std::int64_t left = PlatformStore::Int(rows[0][1]);
        if (left == 0) return Fail("兑换码已用完");
        store_->Exec("INSERT INTO redeem_uses (code, uid, time) VALUES (?, ?, ?)", {code, uid, Now()});
        if (left > 0)
            store_->Exec("UPDATE redeem_codes SET uses_left = uses_left - 1 WHERE code = ?", {code});
        return Ok(Json::parse(PlatformStore::Text(rows[0][0]), nullptr, false));
    });
}

// --- orders -------------------------------------------------------------------------------------

Json PlatformServer::OrderList(const Json& p) {
    if (ServerText::Str(p, "appId").empty()) return Fail("appId missing");
    Json list = Json::array();
    // Sorted by product id; the "order" member inside each record is sent along but does not
    // affect the list.
    for (const auto& row : store_->Query("SELECT record FROM products ORDER BY id"))
        list.push_back(Json::parse(PlatformStore::Text(row[0]), nullptr, false));
    return Ok(list);
}

Json PlatformServer::CreateOrder(const Json& p) {
    const std::string appId = ServerText::Str(p, "appId");
    const std::string uid = ServerText::Str(p, "uid");
    if (appId.empty() || uid.empty()) return Fail("appId and uid needed");
    if (!p.contains("id") || !p["id"].is_number_integer() || !p.contains("count") ||
        !p["count"].is_number_integer())
        return Fail("id and count must be integers");
    const std::int64_t id = p["id"].get<std::int64_t>();
    const std::int64_t count = p["count"].get<std::int64_t>();
    if (count < 1 || count > 99) return Fail("count out of range");
    // Both prices come from the stored product, so a price sent by the client has no effect.
    const auto rows = store_->Query("SELECT record FROM products WHERE id = ?", {id});
    if (rows.empty()) return Fail("no such product");
    const Json product = Json::parse(PlatformStore::Text(rows[0][0]), nullptr, false);
    const std::string orderId = ServerCrypto::RandomHex(16);
    // The order is stored before the reply goes out, because the payment routes look it up by its
    // id.
    store_->Exec(
        "INSERT INTO orders (order_id, app_id, udid, uid, product_id, count, pay_type, status, created) "
        "VALUES (?,?,?,?,?,?,?, 'created', ?)",
        {orderId, appId, ServerText::Str(p, "udid"), uid, id, count, ServerText::Str(p, "payType"), Now()});
    // The prices are for one unit and are not multiplied: product 2 with a count of 3 is answered
    // with usPrice 4.99 and count 3. The ext object holds what the payment step needs, including
    // the token that "/provider/pay" checks.
    return Ok({{"orderId", orderId},
               {"id", id},
               {"count", count},
               {"usPrice", product.value("usPrice", 0.0)},
               {"cnPrice", product.value("cnPrice", 0.0)},
               {"ext",
                {{"orderId", orderId},
                 {"notifyUrl", address_ + "pay/notify"},
                 {"payUrl", address_ + "provider/pay"},
                 {"payToken", PayToken(orderId)}}}});
}

Json PlatformServer::PayResult(const Json& p) {
    const std::string uid = ServerText::Str(p, "uid");
    if (uid.empty()) return Fail("uid missing");
    // A client that names what it has kept ("delivered") is answered until it has said so, so a
    // reply lost on its way is sent again; one that names nothing gets each paid order once.
    const bool confirms = p.contains("delivered");
    // An empty list also counts as confirming, so a client that keeps track sends one on its first
    // call, when it has nothing to confirm yet.
    if (confirms && (!p["delivered"].is_array() || p["delivered"].size() > kMaxBatch))
        return Fail("delivered must be a list of at most 50 order ids");
    return store_->Transaction([&]() -> Json {
        // Confirmations are handled before the query, so an order named here is no longer in the
        // list below. Only an order of this uid that has already been sent changes; an id that is
        // still only paid is ignored, as is an entry that is not a string.
        if (confirms)
            for (const Json& id : p["delivered"])
                if (id.is_string())
                    store_->Exec("UPDATE orders SET status = 'delivered' WHERE order_id = ? AND uid = ? AND "
                                 "status = 'reported'",
                                 {id.get<std::string>(), uid});
        Json paid = Json::array();
        // Includes reported orders, which were sent before but not confirmed. A confirming client
        // can thus receive an order twice and has to recognise it by its orderId. The join leaves
        // out orders whose product is no longer in the table.
        const auto rows = store_->Query("SELECT o.order_id, o.product_id, o.count, p.record FROM orders o "
                                        "JOIN products p ON p.id = o.product_id "
                                        "WHERE o.uid = ? AND o.status IN ('paid', 'reported') "
                                        "ORDER BY o.paid, o.order_id",
                                        {uid});
        for (const auto& row : rows) {
            const Json product = Json::parse(PlatformStore::Text(row[3]), nullptr, false);
            paid.push_back({{"orderId", PlatformStore::Text(row[0])},
                            {"id", PlatformStore::Int(row[1])},
                            {"payload", product.value("payload", Json::array())},
                            {"count", PlatformStore::Int(row[2])}});
            // For a confirming client, a paid order becomes reported now and delivered on a later
            // call that names it. For other clients it is delivered at once and not listed again.
            store_->Exec("UPDATE orders SET status = ? WHERE order_id = ?",
                         {std::string(confirms ? "reported" : "delivered"), PlatformStore::Text(row[0])});
        }
        return Ok(paid);
    });
}

// The payment provider's report that an order was paid: signed with the merchant key.
void PlatformServer::PaymentNotify() {
    http_->Post("/pay/notify", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string orderId = req.get_param_value("orderId");
        const std::string sign = req.get_param_value("sign");
        const auto rows = store_->Query("SELECT count, status FROM orders WHERE order_id = ?", {orderId});
        // The signature covers the order id and the stored count joined by a bar: order "ab12"
        // with a count of 3 is signed as "ab12|3". An unknown order has nothing to sign and is
        // refused below by the empty test, not by comparing signatures.
        const std::string expected =
            rows.empty() ? std::string()
                         : ServerCrypto::HmacSha256Hex(
                               merchantKey_, orderId + "|" + std::to_string(PlatformStore::Int(rows[0][0])));
        if (rows.empty() || !ServerCrypto::Equal(sign, expected)) {
            res.status = 403;
            res.set_content("FAIL bad signature", "text/plain");
            return;
        }
        // Only a created order changes. A notice that arrives again is still answered with OK, but
        // it neither moves the payment time nor sets a reported or delivered order back to paid.
        store_->Exec("UPDATE orders SET status = 'paid', paid = ? WHERE order_id = ? AND status = 'created'",
                     {Now(), orderId});
        res.set_content("OK", "text/plain");
    });
}

// The token goes to the client, while notices are signed with the same key. The "pay|" prefix
// gives the two different inputs, so a token does not serve as the signature of a notice.
std::string PlatformServer::PayToken(const std::string& orderId) const {
    return ServerCrypto::HmacSha256Hex(merchantKey_, "pay|" + orderId);
}

// The payment provider's own checkout, as a store's payment sheet reaches it: the order's pay token
// (issued with the order) lets the buyer pay that order once, and the provider then reports the
// payment to the platform's notify address, signed, as it would from its own servers.
void PlatformServer::ProviderCheckout() {
    http_->Post("/provider/pay", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string orderId = req.get_param_value("orderId");
        const auto rows = store_->Query("SELECT count, status FROM orders WHERE order_id = ?", {orderId});
        if (rows.empty() || !ServerCrypto::Equal(req.get_param_value("token"), PayToken(orderId))) {
            res.status = 403;
            res.set_content("FAIL unknown order or token", "text/plain");
            return;
        }
        // Any state past created counts as paid, so a repeated checkout gets 409 and sends no
        // second notice.
        if (PlatformStore::Text(rows[0][1]) != "created") {
            res.status = 409;
            res.set_content("FAIL already paid", "text/plain");
            return;
        }
        const std::string count = std::to_string(PlatformStore::Int(rows[0][0]));
        // The client takes scheme, host and port only, so the final slash is dropped. The request
        // goes to this same server while this handler waits, so another worker thread has to be
        // free to answer it.
        httplib::Client notify(address_.substr(0, address_.size() - 1));
        // Both timeouts are in seconds and bound how long the buyer's request can hang on the
        // notice.
        notify.set_connection_timeout(5);
        notify.set_read_timeout(5);
        const auto answer = notify.Post(
            "/pay/notify",
            httplib::Params{{"orderId", orderId},
                            {"sign", ServerCrypto::HmacSha256Hex(merchantKey_, orderId + "|" + count)}});
        // An empty answer means that the connection failed. This handler does not change the order
        // itself; "/pay/notify" is the one place that marks it paid, so without a 200 from there
        // the buyer must not be told OK.
        if (!answer || answer->status != 200) {
            res.status = 502;
            res.set_content("FAIL the platform did not take the notice", "text/plain");
            return;
        }
        res.set_content("OK", "text/plain");
    });
}

// --- feedback page ------------------------------------------------------------------------------

void PlatformServer::FeedbackPage() {
    http_->Get("/feedback", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string uid = req.get_param_value("uid");
        std::string page = "<!doctype html><meta charset=utf-8><title>Feedback</title><h1>Feedback</h1>";
        // Player messages and replies appear together in the order they were stored. Both the text
        // and the uid come from outside and pass through Html before they enter the page.
        for (const auto& row :
             store_->Query("SELECT from_player, text FROM feedback WHERE uid = ? ORDER BY id", {uid}))
            page += std::string(PlatformStore::Int(row[0]) ? "<p class=player>" : "<p class=reply>") +
                    ServerText::Html(PlatformStore::Text(row[1])) + "</p>";
        page += "<form method=post action=feedback><input type=hidden name=uid value=\"" +
                ServerText::Html(uid) + "\"><textarea name=text></textarea><button>Send</button></form>";
        // Reading the page reads the replies: the badge goes.
        store_->Exec("UPDATE feedback SET unread = 0 WHERE uid = ? AND from_player = 0", {uid});
        res.set_content(page, "text/html; charset=utf-8");
    });
    http_->Post("/feedback", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string uid = req.get_param_value("uid");
        const std::string text = req.get_param_value("text");
        // size() counts bytes, so the limit of 4000 is reached after about 1333 Han characters of
        // three bytes each.
        if (uid.empty() || text.empty() || text.size() > 4000) {
            res.status = 400;
            res.set_content("uid and text needed", "text/plain");
            return;
        }
        store_->Exec("INSERT INTO feedback (uid, from_player, text, unread, time) VALUES (?, 1, ?, 1, ?)",
                     {uid, text, Now()});
        WWWForm query;
        query.AddField("uid", uid);
        // Status 303 makes the browser fetch the page with GET, so reloading it does not send the
        // message again. The uid is form-encoded because it becomes part of the link.
        res.set_redirect("feedback?" + query.Encode(), 303);
    });
}

// --- admin --------------------------------------------------------------------------------------

void PlatformServer::AdminRoutes() {
    // Wraps an admin handler as a POST route with a plain JSON body, not the deflated envelope of
    // Api. Handlers receive a JSON object and report trouble by returning Fail or by throwing.
    auto json = [this](const std::string& path, std::function<Json(const Json&)> handler) {
        http_->Post(path, [this, handler](const httplib::Request& req, httplib::Response& res) {
            // The key is checked before the body is parsed, so a request without it gets no
            // further.
            if (!IsAdmin(req, res)) return;
            const Json body = Json::parse(req.body, nullptr, false);
            Json reply;
            try {
                reply = body.is_object() ? handler(body) : Fail("JSON object expected");
            } catch (const std::exception& e) {
                reply = Fail(e.what());
            }
            // A reply with an "E" member is sent with status 400, unlike in Api, where the status
            // is left alone.
            if (reply.contains("E")) res.status = 400;
            res.set_content(reply.dump(), "application/json");
        });
    };
    json("/admin/redeem", [this](const Json& b) {
        const std::string code = ServerText::NormalizedCode(ServerText::Str(b, "code"));
        if (code.empty() || !b.contains("rewards") || !b["rewards"].is_array())
            return Fail("code and rewards needed");
        // A missing or non-integer "uses" becomes -1, which UseRedeemCode treats as unlimited; 0
        // stores a code that is already used up.
        const std::int64_t uses =
            b.contains("uses") && b["uses"].is_number_integer() ? b["uses"].get<std::int64_t>() : -1;
        // Sending a code again replaces its rewards and its remaining uses. The rows in
        // redeem_uses stay, so a player who has redeemed it before is still refused.
        store_->Exec("INSERT OR REPLACE INTO redeem_codes (code, rewards, uses_left) VALUES (?, ?, ?)",
                     {code, b["rewards"].dump(), uses});
        return Ok(code);
    });
    json("/admin/feedback/reply", [this](const Json& b) {
        const std::string uid = ServerText::Str(b, "uid");
        if (uid.empty()) return Fail("uid needed");
        // Stored as unread and not from the player, which is what FeedbackRedPoint counts, so the
        // reply turns the badge on.
        store_->Exec("INSERT INTO feedback (uid, from_player, text, unread, time) VALUES (?, 0, ?, 1, ?)",
                     {uid, ServerText::Str(b, "text"), Now()});
        return Ok(true);
    });
    json("/admin/settings", [this](const Json& b) {
        // Each setting is optional, and one that is missing keeps its stored value. The number is
        // saved as text, which ReportUpload turns back with stoi.
        if (b.contains("hbTime")) {
            if (!b["hbTime"].is_number_integer() || b["hbTime"].get<int>() < 0)
                return Fail("hbTime: seconds");
            store_->SetSetting("hbTime", std::to_string(b["hbTime"].get<int>()));
        }
        if (b.contains("config")) {
            if (!b["config"].is_object()) return Fail("config: object");
            store_->SetSetting("config", b["config"].dump());
        }
        return Ok(true);
    });
    http_->Get("/admin/reports", [this](const httplib::Request& req, httplib::Response& res) {
        if (!IsAdmin(req, res)) return;
        Json list = Json::array();
        // Lists every stored report, oldest first. Each record was saved as JSON text and is
        // parsed again so that it nests as an object, not as a quoted string.
        for (const auto& row : store_->Query("SELECT record, app_id, udid FROM reports ORDER BY id")) {
            Json record = Json::parse(PlatformStore::Text(row[0]), nullptr, false);
            list.push_back({{"record", record},
                            {"appId", PlatformStore::Text(row[1])},
                            {"udid", PlatformStore::Text(row[2])}});
        }
        res.set_content(list.dump(), "application/json");
    });
}

} // namespace cw::platform
