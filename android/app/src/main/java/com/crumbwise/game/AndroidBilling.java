package com.crumbwise.game;

import android.app.Activity;

import com.android.billingclient.api.AcknowledgePurchaseParams;
import com.android.billingclient.api.BillingClient;
import com.android.billingclient.api.BillingClientStateListener;
import com.android.billingclient.api.BillingFlowParams;
import com.android.billingclient.api.BillingResult;
import com.android.billingclient.api.ConsumeParams;
import com.android.billingclient.api.ProductDetails;
import com.android.billingclient.api.Purchase;
import com.android.billingclient.api.PurchasesUpdatedListener;
import com.android.billingclient.api.QueryProductDetailsParams;
import com.android.billingclient.api.QueryPurchasesParams;

import com.crumbwise.bridge.Answer;
import com.crumbwise.bridge.Billing;
import com.crumbwise.bridge.HostLog;
import com.crumbwise.bridge.JsonText;
import com.crumbwise.bridge.NativeBridge;

import org.json.JSONException;
import org.json.JSONObject;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.Iterator;
import java.util.List;

/**
 * Purchases through Google Play. An order pays its "storeID" (product "type" 0 consumable,
 * 1 non-consumable, 2 subscription); the answer is {"Status":true,"orderId",...} once paid and no
 * result otherwise. Prices asked for with updatePrice come back as "IAP.Update".
 */
final class AndroidBilling implements Billing, PurchasesUpdatedListener {
    private final Activity activity;
    private final BillingClient client;
    private Answer pending; // the order waiting for Play's answer
    private JSONObject pendingOrder;

    AndroidBilling(Activity activity) {
        this.activity = activity;
        client = BillingClient.newBuilder(activity).setListener(this).enablePendingPurchases().build();
    }

    private interface Ready {
        void run(boolean ok);
    }

    private void connected(Ready then) {
        if (client.isReady()) {
            then.run(true);
            return;
        }
        client.startConnection(new BillingClientStateListener() {
            @Override
            public void onBillingSetupFinished(BillingResult result) {
                then.run(result.getResponseCode() == BillingClient.BillingResponseCode.OK);
            }

            @Override
            public void onBillingServiceDisconnected() {
            }
        });
    }

    private static String playType(int type) {
        return type == 2 ? BillingClient.ProductType.SUBS : BillingClient.ProductType.INAPP;
    }

    private static JSONObject parse(String json) {
        try {
            return new JSONObject(json);
        } catch (JSONException e) {
            return new JSONObject();
        }
    }

    private void details(String storeId, String type, DetailsReady then) {
        QueryProductDetailsParams params = QueryProductDetailsParams.newBuilder()
                .setProductList(Collections.singletonList(QueryProductDetailsParams.Product.newBuilder()
                        .setProductId(storeId).setProductType(type).build()))
                .build();
        client.queryProductDetailsAsync(params, (result, list) -> then.run(list.isEmpty() ? null : list.get(0)));
    }

    private interface DetailsReady {
        void run(ProductDetails details);
    }

    @Override
    public synchronized void order(String orderJson, Answer answer) {
        JSONObject order = parse(orderJson);
        String storeId = order.optString("storeID", "");
        if (storeId.isEmpty() || pending != null) {
            answer.send("");
            return;
        }
        pending = answer;
        pendingOrder = order;
        String type = playType(order.optInt("type", 0));
        connected(ok -> {
            if (!ok) {
                finish("");
                return;
            }
            details(storeId, type, product -> {
                if (product == null) {
                    HostLog.warning("[JavaHost] the store has no product " + storeId);
                    finish("");
                    return;
                }
                BillingFlowParams.ProductDetailsParams.Builder item =
                        BillingFlowParams.ProductDetailsParams.newBuilder().setProductDetails(product);
                if (product.getSubscriptionOfferDetails() != null && !product.getSubscriptionOfferDetails().isEmpty()) {
                    item.setOfferToken(product.getSubscriptionOfferDetails().get(0).getOfferToken());
                }
                BillingFlowParams.Builder flow = BillingFlowParams.newBuilder()
                        .setProductDetailsParamsList(Collections.singletonList(item.build()));
                String orderId = order.optString("orderId", "");
                if (!orderId.isEmpty()) flow.setObfuscatedProfileId(orderId);
                activity.runOnUiThread(() -> {
                    BillingResult started = client.launchBillingFlow(activity, flow.build());
                    if (started.getResponseCode() != BillingClient.BillingResponseCode.OK) finish("");
                });
            });
        });
    }

    private synchronized void finish(String content) {
        Answer answer = pending;
        pending = null;
        pendingOrder = null;
        if (answer != null) answer.send(content);
    }

    @Override
    public void onPurchasesUpdated(BillingResult result, List<Purchase> purchases) {
        if (result.getResponseCode() != BillingClient.BillingResponseCode.OK || purchases == null) {
            finish("");
            return;
        }
        JSONObject order;
        synchronized (this) {
            order = pendingOrder;
        }
        for (Purchase purchase : purchases) {
            if (purchase.getPurchaseState() != Purchase.PurchaseState.PURCHASED) continue;
            boolean consumable = order == null || order.optInt("type", 0) == 0;
            settle(purchase, consumable);
            finish(new JsonText.Obj().put("Status", true).put("orderId", purchase.getOrderId() == null ? ""
                    : purchase.getOrderId()).put("purchaseToken", purchase.getPurchaseToken()).toString());
            NativeBridge.event("IAP.Result", "{}");
            return;
        }
        finish("");
    }

    private void settle(Purchase purchase, boolean consumable) {
        if (consumable) {
            client.consumeAsync(ConsumeParams.newBuilder().setPurchaseToken(purchase.getPurchaseToken()).build(),
                    (r, token) -> { });
        } else if (!purchase.isAcknowledged()) {
            client.acknowledgePurchase(AcknowledgePurchaseParams.newBuilder()
                    .setPurchaseToken(purchase.getPurchaseToken()).build(), r -> { });
        }
    }

    /** Whether the account owns the order's product: the answer to restore and checkSubscription. */
    private void owned(String orderJson, Answer answer, boolean subscriptionAnswer) {
        JSONObject order = parse(orderJson);
        String storeId = order.optString("storeID", "");
        connected(ok -> {
            if (!ok) {
                answer.send(subscriptionAnswer ? new JsonText.Obj().put("Status", false)
                        .put("IsAvailable", false).toString() : "");
                return;
            }
            client.queryPurchasesAsync(QueryPurchasesParams.newBuilder()
                    .setProductType(playType(order.optInt("type", 0))).build(), (result, list) -> {
                boolean has = false;
                for (Purchase p : list) {
                    if (p.getProducts().contains(storeId) && p.getPurchaseState() == Purchase.PurchaseState.PURCHASED) {
                        has = true;
                    }
                }
                if (subscriptionAnswer) {
                    answer.send(new JsonText.Obj().put("Status", true).put("IsAvailable", has).toString());
                } else {
                    answer.send(has ? new JsonText.Obj().put("Status", true).toString() : "");
                }
            });
        });
    }

    @Override
    public void restore(String order, Answer answer) {
        owned(order, answer, false);
    }

    @Override
    public void checkSubscription(String order, Answer answer) {
        owned(order, answer, true);
    }

    @Override
    public void updatePrice(String productsJson) {
        JSONObject products = parse(productsJson);
        List<QueryProductDetailsParams.Product> inapp = new ArrayList<>();
        List<QueryProductDetailsParams.Product> subs = new ArrayList<>();
        for (Iterator<String> it = products.keys(); it.hasNext(); ) {
            String id = it.next();
            String type = playType(products.optInt(id, 0));
            (type.equals(BillingClient.ProductType.SUBS) ? subs : inapp).add(
                    QueryProductDetailsParams.Product.newBuilder().setProductId(id).setProductType(type).build());
        }
        connected(ok -> {
            if (!ok) return;
            for (List<QueryProductDetailsParams.Product> group : Arrays.asList(inapp, subs)) {
                if (group.isEmpty()) continue;
                client.queryProductDetailsAsync(QueryProductDetailsParams.newBuilder().setProductList(group).build(),
                        (result, list) -> NativeBridge.event("IAP.Update", prices(list)));
            }
        });
    }

    private static String prices(List<ProductDetails> list) {
        JsonText.Obj prices = new JsonText.Obj();
        for (ProductDetails d : list) {
            if (d.getOneTimePurchaseOfferDetails() != null) {
                prices.put(d.getProductId(), d.getOneTimePurchaseOfferDetails().getFormattedPrice());
            } else if (d.getSubscriptionOfferDetails() != null && !d.getSubscriptionOfferDetails().isEmpty()) {
                prices.put(d.getProductId(), d.getSubscriptionOfferDetails().get(0).getPricingPhases()
                        .getPricingPhaseList().get(0).getFormattedPrice());
            }
        }
        return prices.toString();
    }
}
