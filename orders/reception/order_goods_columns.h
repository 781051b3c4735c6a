#pragma once
// The columns of the order goods grid (cxGrid2) and of the goods search list (cxVelmorGoods),
// by position; the fees and the save read the same grid.

// cxGrid2: No, 단가, 갯수 and 판매가 hold numbers, the rest texts.
enum GoodsGridColumn : int {
    kGoodsNo = 0,
    kGoodsName,        // 상품명 (the user may edit it)
    kGoodsCategory,    // 구분
    kGoodsPayment,     // 결재, always empty
    kGoodsUnitPrice,   // 단가 (editable)
    kGoodsQuantity,    // 갯수 (editable)
    kGoodsSale,        // 판매가 = 갯수 x 단가
    kGoodsWait,        // 대기, empty
    kGoodsStore,       // 가맹점: the store name
    kGoodsCode,        // 상품코드
    kGoodsStoreCode,   // 제휴코드
    kGoodsMergeKey,    // 상품+제휴: goods, store and branch code joined
    kGoodsBuyPrice,    // 구매가: 1 in a free row
    kGoodsBranch,      // 지사
    kGoodsDistance,    // 거리: km or "9999"
    kGoodsDeliveryAmount, // 배달가능금액 "#,##0"
    kGoodsMargin,      // 마진율 퍼센트, not used
    kGoodsImage,       // 이미지, not used
    kGoodsGridColumns
};

// cxVelmorGoods: 단가, 거리 and 배달가능금액 hold numbers, the rest texts.
enum GoodsSearchColumn : int {
    kHitName = 0,      // 상품명
    kHitBarcode,       // 결재: the picture key
    kHitPrice,         // 단가
    kHitWait,          // 대기
    kHitStoreName,     // 가맹점명
    kHitGoodsCode,     // 상품코드
    kHitStoreCode,     // 제휴코드
    kHitOrder,         // Order: the sort key
    kHitStock,         // 재고
    kHitBuyPrice,      // 구매가
    kHitDistance,      // 거리
    kHitCategory,      // 구분
    kHitBranch,        // 지사
    kHitMapX,          // X좌표
    kHitMapY,          // Y좌표
    kHitDeliveryAmount, // 배달가능금액
    kGoodsSearchColumns
};
