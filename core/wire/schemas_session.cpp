// The wire of the session procedures: each call's values in the order they go, each reply's columns.
#include "core/wire/schema_areas.h"

const QList<ProcSchema>& sessionSchemas() {
    // The user's fields as the download's procedures take them: the level first, or the codes
    // first. Inside the function, as the master tables read these schemas while they are set up.
    static const QStringList kLevelFirst = {"userType", "hdCode", "brCode", "stCode", "callCenterCode", "userId"};
    static const QStringList kCodesFirst = {"hdCode", "brCode", "stCode", "callCenterCode", "userType", "userId"};
    static const QList<ProcSchema> schemas = {
        // The socket login: the user record, the server's menu version and the user's rights text.
        {"SP_CSC_0101_V_20140602", 9, {"userId", "password", "clientVersion", "editionCode", "loginKind"},
         {"result", "serverMenuVer", "userName", "replyCol3", "hdCode", "brCode", "stCode", "userType", "menuVer",
          "rightsText", "callCenterCode", "cidHost", "cidPort", "senderTel"},
         {"Login", "LoginRecv"}},
        // The call-centre administrator's list of distributor accounts to log in with.
        {"SP_CSC_0114_GET_HD_LOGIN_LIST", 7, {"userId", "password", "spare3"}, {"hdName", "userId", "password"}, {}},
        // The server's current menu list with each menu's default rights by level.
        {"SP_SYS_0201_V_20131028", 5, {"editionCode"},
         {"mainCode", "subCode", "itemCode", "mainMenuName", "subMenuName", "menuName", "description",
          "defaultFlags"},
         {"MenuAuth", "MenuAuth_recv", "user_menu_list", "user_menu_list_recv"}},
        // Stores a user's rights text for the given menu version.
        {"SP_SYS_0202_MOD_CS_MENU_AUTH", 7, {"userId", "menuVer", "rightsText"}, {},
         {"Menu_Auth_Set", "Menu_Auth_Set_Recv", "user_auth_save", "user_auth_save_recv"}},
        // One group of the server's code list (goods kinds "A2", detail kinds "A3", banks "BK").
        {"SP_SYS_0205_GET_CODE_LIST", 7, {"groupCode", "spare2", "spare3"},
         {"groupCode", "code", "sortNo", "name", "useYn", "parentCode"},
         {"goods_kind_list", "goods_detail_list"}},
        // Download step 1: the branches in the user's reach.
        {"SP_CSC_0102_V_20140116", 10, kLevelFirst,
         {"hdCode", "hdName", "brCode", "brName", "callCenterCode", "useYn", "address", "owner", "bizNo", "brTel",
          "fax", "mobile", "vAccount", "baseFee", "mapX", "mapY", "vanCode", "roadFactor", "mapArea"},
         {"gamang_info"}},
        // Download step 3: a store user's goods groups.
        {"SP_CSC_0115_GET_ST_GRP_LIST", 5, {"userId"}, {"stCode", "groupName", "sortNo"}, {"user_st_grp_list"}},
        // Download step 4: the goods of those groups.
        {"SP_CSC_0116_GET_ST_GRP_GOODS", 5, {"userId"}, {"groupName", "stCode", "goodsCode"},
         {"user_st_grp_goods_list"}},
        // Download step 5: every goods item of the stores in the user's reach.
        {"SP_CSC_0104_V_20140113", 10, kCodesFirst,
         {"brCode", "stCode", "goodsCode", "price", "sellYn", "barcode", "hdCode", "kindCode", "detailKindCode",
          "goodsName", "unit", "origin", "searchYn", "stName", "description", "category", "stock", "sortWeight",
          "image", "price2", "listAYn", "taxYn", "menuYn"},
         {"goods_load4"}},
        // Download step 6: the stores' goods surcharge bands.
        {"SP_CSC_0113_GET_ST_C_ADD_LIST", 10, kCodesFirst,
         {"stCode", "lowerAmount", "upperAmount", "fixedAmount", "ratePercent"}, {"st_charge_base"}},
        // Download step 7: the stores in the user's reach.
        {"SP_CSC_0105_V_20140127", 10, kCodesFirst,
         {"brCode", "stCode", "stName", "owner", "bizNo", "kindName", "tel", "tel2", "mobile", "memo",
          "orderAgencyYn", "deliveryAgencyYn", "mainStCode", "hours", "useYn", "mapX", "mapY", "hdCode", "kindCode",
          "addrSido", "addrSigungu", "addrDong", "addrRi", "addrBunji", "addrRoad", "addrBldg", "addrPlace",
          "addrDetail", "brName", "autoCancelMinutes", "cookMinutes", "orderFee", "vanCode", "stAddr", "cardText", "riderPayKind",
          "tel050", "roadFactor", "deliveryFee", "deliveryAmount", "feeCap", "cardServiceYn"},
         {"st_list_load"}},
        // Download step 8: the branches' representative numbers.
        {"SP_CSC_0110_GET_BR_TEL_LIST", 10, kLevelFirst, {"brCode", "tel", "kind", "brName"}, {"br_tel"}},
        // Download step 9: the stores' numbers, kind "01" kept for a branch and "02" the store's own.
        {"SP_CSC_0111_GET_ST_TEL_LIST", 10, kLevelFirst, {"ownerCode", "code", "tel", "kind", "name", "memo"},
         {"st_tel"}},
        // The list-window kit's known rows: paging kind, where the page starts, rows wanted, a kind,
        // a text only echoed back.
        {"SP_DEMO_LIST_FIXTURE", 5, {"pagingKind", "pageStart", "rowsWanted", "kind", "searchText"},
         {"seq", "name", "kind", "amount", "count", "date", "tel", "echo"},
         {}},
    };
    return schemas;
}
